#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A class or object held across the bridge. Each backend derives its own;
// releasing the last handle releases the Java reference.
struct JavaRef {
    virtual ~JavaRef() = default;
    std::string className;  // dotted, "android.content.Intent"
    bool isClass = false;
};
using JavaObject = std::shared_ptr<JavaRef>;

// One argument or result: nothing (void or null), a string, an int, a
// boolean, a byte array or an object.
struct JavaValue {
    enum class Kind : uint8_t { None, String, Int, Bool, Bytes, Object };

    JavaValue() = default;
    JavaValue(const char* s) : kind(Kind::String), str(s) {}
    JavaValue(std::string s) : kind(Kind::String), str(std::move(s)) {}
    JavaValue(int v) : kind(Kind::Int), i(v) {}
    JavaValue(bool v) : kind(Kind::Bool), b(v) {}
    JavaValue(std::vector<uint8_t> v) : kind(Kind::Bytes), bytes(std::move(v)) {}
    // A null object passes as Java null.
    JavaValue(JavaObject o) : kind(Kind::Object), obj(std::move(o)) {}

    Kind kind = Kind::None;
    std::string str;
    int i = 0;
    bool b = false;
    std::vector<uint8_t> bytes;
    JavaObject obj;
};
using JavaArgs = std::vector<JavaValue>;

// What a call gives back: the value, or the Java exception's text
// ("java.lang.IllegalStateException: no root") when one was thrown.
struct JavaResult {
    bool ok = false;
    JavaValue value;
    std::string error;

    static JavaResult Value(JavaValue v) { return {true, std::move(v), {}}; }
    static JavaResult Error(std::string e) { return {false, {}, std::move(e)}; }
};
