/*
 * Runs bridge calls as a chain in which the error text is also the stop flag. Usable guards a step
 * before the bridge is touched, and Take records its failure after.
 */
#include "engine/java/JavaSteps.h"

JavaValue JavaSteps::Take(JavaResult r) {
    if (!ok()) return {};
    if (!r.ok) {
        // An empty message would read as success in ok(), so a failure without text gets one.
        error_ = r.error.empty() ? "java call failed" : r.error;
        return {};
    }
    return std::move(r.value);
}

bool JavaSteps::Usable(const JavaObject& target, std::string_view what) {
    // Tested before the target, so a null left by an earlier failure does not replace the first
    // message.
    if (!ok()) return false;
    if (target) return true;
    error_ = "java.lang.NullPointerException: " + std::string(what) + " on null";
    return false;
}

JavaObject JavaSteps::Class(std::string_view dottedName) {
    if (!ok()) return nullptr;
    JavaObject cls = bridge_.FindClass(dottedName);
    if (!cls) error_ = "java.lang.ClassNotFoundException: " + std::string(dottedName);
    return cls;
}

JavaValue JavaSteps::New(const JavaObject& cls, const JavaArgs& args) {
    if (!Usable(cls, "new")) return {};
    return Take(bridge_.New(cls, args));
}

JavaValue JavaSteps::Static(const JavaObject& cls, std::string_view method, const JavaArgs& args) {
    if (!Usable(cls, method)) return {};
    return Take(bridge_.CallStatic(cls, method, args));
}

JavaValue JavaSteps::Call(const JavaObject& obj, std::string_view method, const JavaArgs& args) {
    if (!Usable(obj, method)) return {};
    return Take(bridge_.Call(obj, method, args));
}

JavaValue JavaSteps::Field(const JavaObject& cls, std::string_view field) {
    if (!Usable(cls, field)) return {};
    return Take(bridge_.GetStatic(cls, field));
}

JavaObject JavaSteps::Activity() {
    // No check is needed between the steps: if the class is missing, Field gets null and returns
    // at once with that error kept.
    JavaObject player = Class(bridge_.playerClass());
    return Field(player, JavaBridge::kActivityField).obj;
}
