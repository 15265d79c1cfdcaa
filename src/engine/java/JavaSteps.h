#pragma once
#include <string>
#include <string_view>

#include "engine/java/JavaBridge.h"

// A fixed sequence of bridge calls that stops at the first failure and keeps
// its message, as a Java try block around the sequence would: once a step has
// failed the later ones do nothing and give empty values. An absent class and
// a call on null fail like their Java exceptions.
class JavaSteps {
public:
    explicit JavaSteps(JavaBridge& bridge) : bridge_(bridge) {}

    JavaObject Class(std::string_view dottedName);
    JavaValue New(const JavaObject& cls, const JavaArgs& args = {});
    JavaValue Static(const JavaObject& cls, std::string_view method, const JavaArgs& args = {});
    JavaValue Call(const JavaObject& obj, std::string_view method, const JavaArgs& args = {});
    JavaValue Field(const JavaObject& cls, std::string_view field);
    JavaObject Activity();

    bool ok() const { return error_.empty(); }
    // The first failure's message; empty while every step succeeded.
    const std::string& error() const { return error_; }

private:
    JavaValue Take(JavaResult r);
    bool Usable(const JavaObject& target, std::string_view what);

    JavaBridge& bridge_;
    std::string error_;
};
