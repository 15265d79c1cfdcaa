#pragma once
#include <jni.h>

#include <string>

// Text across JNI: UTF-8 on this side, UTF-16 in Java, so any Unicode text
// survives.
namespace jni {
std::u16string Utf16(const std::string& s);
std::string Utf8(const jchar* p, jsize n);
std::string ToString(JNIEnv* env, jstring s);
jstring NewString(JNIEnv* env, const std::string& s);
}  // namespace jni
