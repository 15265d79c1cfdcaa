/*
 * Answers Java-style calls from C++ handlers, keyed by class name, with one more handler for the
 * activity. Handles carry only a name and a class flag, so a call is routed by comparing these.
 * Whatever has no handler gets the error text Java would give.
 */
#include "engine/java/HostBridge.h"

namespace {
struct HostRef : JavaRef {
    HostRef(std::string name, bool cls) {
        className = std::move(name);
        isClass = cls;
    }
};

bool Is(const JavaObject& o, std::string_view name, bool cls) {
    return o && o->isClass == cls && o->className == name;
}
}  // namespace

JavaResult HostBridge::NoMethod(std::string_view cls, std::string_view method) {
    return JavaResult::Error("java.lang.NoSuchMethodError: " + std::string(cls) + "." + std::string(method));
}

void HostBridge::AddClass(const std::string& dottedName, Methods statics) {
    classes_[dottedName] = std::move(statics);
}

void HostBridge::SetActivity(Methods calls) { activity_ = std::move(calls); }

JavaObject HostBridge::FindClass(std::string_view dottedName) {
    // The player class needs no AddClass: a set activity and a non-empty player class name are
    // enough for it to be found.
    if (classes_.find(dottedName) != classes_.end() ||
        (activity_ && !playerClass().empty() && dottedName == playerClass()))
        return std::make_shared<HostRef>(std::string(dottedName), true);
    return nullptr;
}

JavaResult HostBridge::New(const JavaObject& cls, const JavaArgs&) {
    return NoMethod(cls ? cls->className : "null", "<init>");
}

JavaResult HostBridge::GetStatic(const JavaObject& cls, std::string_view field) {
    // The handle is named after the player class, "a.Main" giving "a.Main$Host", and Call
    // recognises it by that name. Changing the player class afterwards makes older activity
    // handles unknown.
    if (activity_ && !playerClass().empty() && Is(cls, playerClass(), true) && field == kActivityField)
        return JavaResult::Value(JavaObject(std::make_shared<HostRef>(ActivityClass(), false)));
    return JavaResult::Error("java.lang.NoSuchFieldError: " + std::string(field));
}

JavaResult HostBridge::CallStatic(const JavaObject& cls, std::string_view method, const JavaArgs& args) {
    if (cls && cls->isClass)
        if (auto it = classes_.find(cls->className); it != classes_.end()) return it->second(method, args);
    return NoMethod(cls ? cls->className : "null", method);
}

JavaResult HostBridge::Call(const JavaObject& obj, std::string_view method, const JavaArgs& args) {
    if (activity_ && Is(obj, ActivityClass(), false)) return activity_(method, args);
    return NoMethod(obj ? obj->className : "null", method);
}
