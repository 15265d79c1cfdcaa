#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/java/JavaBridge.h"

// The desktop's bridge, no JVM: it answers natively for the classes the app
// registers (stand-ins for its own Java plugins) and for the calls on the
// activity, and knows no other class, so callers take their fallbacks.
class HostBridge : public JavaBridge {
public:
    // Answers one class's calls by method name.
    using Methods = std::function<JavaResult(std::string_view method, const JavaArgs& args)>;

    // Static calls on the class of this name; registering a name again replaces it.
    void AddClass(const std::string& dottedName, Methods statics);
    // The activity held in the player class's field (SetPlayerClass), and its calls.
    void SetActivity(Methods calls);

    const char* Name() const override { return "host"; }
    JavaObject FindClass(std::string_view dottedName) override;
    JavaResult New(const JavaObject& cls, const JavaArgs& args) override;
    JavaResult CallStatic(const JavaObject& cls, std::string_view method, const JavaArgs& args) override;
    JavaResult Call(const JavaObject& obj, std::string_view method, const JavaArgs& args) override;
    JavaResult GetStatic(const JavaObject& cls, std::string_view field) override;

    // The error a Java call of a missing method throws.
    static JavaResult NoMethod(std::string_view cls, std::string_view method);

private:
    std::string ActivityClass() const { return playerClass() + "$Host"; }

    std::map<std::string, Methods, std::less<>> classes_;
    Methods activity_;
};
