#pragma once
#include <map>
#include <string>

#include "engine/java/JavaBridge.h"

struct JavaVM_;
typedef JavaVM_ JavaVM;

// The bridge over JNI, for Android and for a desktop JVM (tests). Methods,
// constructors and fields are found through reflection by name and by the
// kinds of the arguments (an exact type beats an assignable one), so the same
// call reaches an overloaded Java method as a Java caller's would. Every call
// runs in its own local frame, so no local reference outlives it, and checks
// for a pending exception, turning it into an error result with the
// exception's text. Strings cross as UTF-16, so any Unicode text survives.
class JniBridge : public JavaBridge {
public:
    explicit JniBridge(JavaVM* vm);
    ~JniBridge() override;

    const char* Name() const override { return "jni"; }
    JavaObject FindClass(std::string_view dottedName) override;
    JavaResult New(const JavaObject& cls, const JavaArgs& args) override;
    JavaResult CallStatic(const JavaObject& cls, std::string_view method, const JavaArgs& args) override;
    JavaResult Call(const JavaObject& obj, std::string_view method, const JavaArgs& args) override;
    JavaResult GetStatic(const JavaObject& cls, std::string_view field) override;

    bool ready() const { return ready_; }
    // Gives the class's static native send(String object, String method,
    // String arg) its engine side: Messages::Post, from any Java thread.
    bool RegisterMessages(std::string_view dottedClass);

    // The reflection classes and method ids, held for the bridge's life.
    struct Cache;

private:
    JavaResult Invoke(const JavaObject& target, bool isStatic, std::string_view method, const JavaArgs& args);

    JavaVM* vm_;
    Cache* cache_ = nullptr;
    bool ready_ = false;
};
