#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/java/JavaValue.h"

// The engine's bridge to Java: classes by name, objects, static and instance
// calls by method name, static fields and the current activity. Methods are
// found by name and by the kinds of the arguments, so callers never write JNI
// signatures. Main thread only.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // "jni" or "host".
    virtual const char* Name() const = 0;
    // The class, or null when it does not exist here.
    virtual JavaObject FindClass(std::string_view dottedName) = 0;
    virtual JavaResult New(const JavaObject& cls, const JavaArgs& args) = 0;
    virtual JavaResult CallStatic(const JavaObject& cls, std::string_view method, const JavaArgs& args) = 0;
    virtual JavaResult Call(const JavaObject& obj, std::string_view method, const JavaArgs& args) = 0;
    virtual JavaResult GetStatic(const JavaObject& cls, std::string_view field) = 0;
    // The activity held in the player class's static field; null without one.
    JavaObject CurrentActivity();
    // The app's activity class, whose static field holds the current activity.
    void SetPlayerClass(std::string dottedName) { playerClass_ = std::move(dottedName); }
    const std::string& playerClass() const { return playerClass_; }

    // The process's bridge: the host one until another is installed.
    static JavaBridge& Current();
    static void Install(std::unique_ptr<JavaBridge> bridge);

    // The player class's static field holding the activity.
    static constexpr const char* kActivityField = "currentActivity";

private:
    std::string playerClass_;
};

#ifdef __ANDROID__
// Installs the JNI bridge over the app's VM with the app's message class
// registered (AndroidStart.cpp).
void StartJavaBridgeOnAndroid(const char* messageClass);
#endif
