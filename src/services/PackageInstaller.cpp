/*
 * Asks Android to install a package by building a view intent step by step through the Java
 * bridge. The outcome of the steps is looked at once, after the last one.
 */
#include "services/PackageInstaller.h"

#include "engine/core/Log.h"
#include "engine/java/JavaSteps.h"

void PackageInstaller::InstallAPK(const std::string& path) {
    JavaSteps s(JavaBridge::Current());
    JavaObject provider = s.Class("android.support.v4.content.FileProvider");
    JavaObject intentClass = s.Class("android.content.Intent");
    std::string actionView = s.Field(intentClass, "ACTION_VIEW").str;
    int newTask = s.Field(intentClass, "FLAG_ACTIVITY_NEW_TASK").i;
    int grantRead = s.Field(intentClass, "FLAG_GRANT_READ_URI_PERMISSION").i;
    JavaObject intent = s.New(intentClass, {actionView}).obj;
    JavaObject activity = s.Activity();
    JavaObject file = s.New(s.Class("java.io.File"), {path}).obj;
    // Another app cannot open this app's private file by path; the provider gives it a content
    // URI. kAuthority must match the provider declared in the app's manifest.
    JavaObject uri = s.Static(provider, "getUriForFile", {activity, kAuthority, file}).obj;
    // setFlags replaces all flags and addFlags adds to them, so this order keeps both.
    s.Call(intent, "setFlags", {newTask});
    s.Call(intent, "addFlags", {grantRead});
    s.Call(intent, "setDataAndType", {uri, "application/vnd.android.package-archive"});
    s.Call(activity, "startActivity", {intent});
    if (!s.ok()) Log::Error(s.error());
}
