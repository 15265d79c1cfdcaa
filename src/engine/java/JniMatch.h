#pragma once
#include <jni.h>

#include <vector>

#include "engine/java/JniBridge.h"

// Matching the bridge's arguments to Java parameter types found through
// reflection, and the handles the bridge hands out.
namespace jni {
// A handle's global reference, released when the last handle goes.
struct JniRef : JavaRef {
    JavaVM* vm = nullptr;
    jobject ref = nullptr;
    ~JniRef() override {
        JNIEnv* env = nullptr;
        if (vm && ref && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
            env->DeleteGlobalRef(ref);
    }
};
jobject RefOf(const JavaObject& o);

// Reflection on public metadata does not throw; should it anyway, the
// exception is cleared and the answer is null (or 0), so no call runs with
// one pending.
jobject Reflect(JNIEnv* env, jobject o, jmethodID m);
jint ReflectInt(JNIEnv* env, jobject o, jmethodID m);
jobject Element(JNIEnv* env, jobjectArray a, jsize i);

// The primitive or array type a Java value crosses as.
enum class Type { Void, Int, Bool, String, Bytes, Object, Other };
}  // namespace jni

// Classes and method ids of the reflection the lookups use, held for the
// bridge's life.
struct JniBridge::Cache {
    using Type = jni::Type;

    jclass classClass = nullptr, methodClass = nullptr, ctorClass = nullptr, fieldClass = nullptr;
    jclass objectClass = nullptr, stringClass = nullptr, bytesClass = nullptr, throwableClass = nullptr;
    jclass intType = nullptr, boolType = nullptr, voidType = nullptr;
    jmethodID getMethods = nullptr, getConstructors = nullptr, getField = nullptr, getClassName = nullptr;
    jmethodID methodName = nullptr, methodParams = nullptr, methodReturn = nullptr, methodModifiers = nullptr;
    jmethodID ctorParams = nullptr, fieldType = nullptr, throwableText = nullptr;

    Type TypeOf(JNIEnv* env, jclass t) const {
        if (!t) return Type::Other;
        if (env->IsSameObject(t, voidType)) return Type::Void;
        if (env->IsSameObject(t, intType)) return Type::Int;
        if (env->IsSameObject(t, boolType)) return Type::Bool;
        if (env->IsSameObject(t, stringClass)) return Type::String;
        if (env->IsSameObject(t, bytesClass)) return Type::Bytes;
        // Other primitives answer false to "is it an Object?".
        return env->IsAssignableFrom(t, objectClass) ? Type::Object : Type::Other;
    }
};

namespace jni {
// How well an argument fits a parameter type: 0 not at all, 1 assignable, 2 exact.
int Fit(JNIEnv* env, const JniBridge::Cache& c, const JavaValue& v, jclass param);
// Score of a parameter list for the arguments; -1 when it does not fit.
int FitAll(JNIEnv* env, const JniBridge::Cache& c, const JavaArgs& args, jobjectArray params);
// Java values for the arguments; the local references die with the frame.
std::vector<jvalue> Values(JNIEnv* env, const JavaArgs& args);
}  // namespace jni
