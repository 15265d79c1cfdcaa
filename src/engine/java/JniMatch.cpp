/*
 * Grades how well the bridge's arguments fit a Java parameter list and turns them into the jvalues
 * a JNI call takes. FitAll fetches each parameter class through Element, has Fit grade it against
 * one argument and sums the grades. Values converts by the argument's kind alone, and a jvalue
 * carries no type tag, so the parameter list must have been accepted by FitAll first.
 */
#include "engine/java/JniMatch.h"

#include "engine/java/JniText.h"

namespace jni {
// The reference stays owned by the handle, so it is valid only while the handle lives. An empty
// handle, or one that is not a JniRef, gives null.
jobject RefOf(const JavaObject& o) {
    auto* r = dynamic_cast<JniRef*>(o.get());
    return r ? r->ref : nullptr;
}

jobject Reflect(JNIEnv* env, jobject o, jmethodID m) {
    jobject r = env->CallObjectMethod(o, m);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return r;
}

jint ReflectInt(JNIEnv* env, jobject o, jmethodID m) {
    jint r = env->CallIntMethod(o, m);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return 0;
    }
    return r;
}

jobject Element(JNIEnv* env, jobjectArray a, jsize i) {
    jobject r = env->GetObjectArrayElement(a, i);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return r;
}

// How well an argument fits a parameter type: 0 not at all, 1 assignable, 2 exact.
int Fit(JNIEnv* env, const JniBridge::Cache& c, const JavaValue& v, jclass param) {
    Type t = c.TypeOf(env, param);
    switch (v.kind) {
    // Nothing here widens or boxes: a long or java.lang.Integer parameter scores 0 for an Int.
    case JavaValue::Kind::Int: return t == Type::Int ? 2 : 0;
    case JavaValue::Kind::Bool: return t == Type::Bool ? 2 : 0;
    case JavaValue::Kind::Bytes: return t == Type::Bytes ? 2 : 0;
    case JavaValue::Kind::String:
        if (t == Type::String) return 2;
        return t == Type::Object && env->IsAssignableFrom(c.stringClass, param) ? 1 : 0;
    // Null fits reference types only, and never exactly, so it gives a String and an Object
    // parameter the same score.
    case JavaValue::Kind::None:
        return t == Type::String || t == Type::Bytes || t == Type::Object ? 1 : 0;
    case JavaValue::Kind::Object: {
        if (t != Type::Object && t != Type::String && t != Type::Bytes) return 0;
        jobject o = RefOf(v.obj);
        if (!o) return 1;
        if (!env->IsInstanceOf(o, param)) return 0;
        jclass oc = env->GetObjectClass(o);
        int fit = env->IsSameObject(oc, param) ? 2 : 1;
        // Freed at once, so that scoring many parameters in one frame does not pile up local
        // references.
        env->DeleteLocalRef(oc);
        return fit;
    }
    }
    return 0;
}

// Score of a parameter list for the arguments; -1 when it does not fit.
int FitAll(JNIEnv* env, const JniBridge::Cache& c, const JavaArgs& args, jobjectArray params) {
    if (!params || env->GetArrayLength(params) != static_cast<jsize>(args.size())) return -1;
    // For a String and an Int, parameters (String, int) score 2 + 2 = 4 and (Object, int) score 1
    // + 2 = 3. No arguments against no parameters score 0, which is a match; only -1 means no fit.
    int score = 0;
    for (jsize i = 0; i < static_cast<jsize>(args.size()); ++i) {
        auto p = static_cast<jclass>(Element(env, params, i));
        int fit = Fit(env, c, args[i], p);
        env->DeleteLocalRef(p);
        if (fit == 0) return -1;
        score += fit;
    }
    return score;
}

// Java values for the arguments; the local references die with the frame.
std::vector<jvalue> Values(JNIEnv* env, const JavaArgs& args) {
    // Slots start zeroed, so those after an early break hold null.
    std::vector<jvalue> out(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const JavaValue& v = args[i];
        switch (v.kind) {
        case JavaValue::Kind::Int: out[i].i = v.i; break;
        case JavaValue::Kind::Bool: out[i].z = v.b ? JNI_TRUE : JNI_FALSE; break;
        case JavaValue::Kind::String: out[i].l = NewString(env, v.str); break;
        case JavaValue::Kind::Bytes: {
            jbyteArray a = env->NewByteArray(static_cast<jsize>(v.bytes.size()));
            if (a && !v.bytes.empty() && !env->ExceptionCheck())
                env->SetByteArrayRegion(a, 0, static_cast<jsize>(v.bytes.size()),
                                        reinterpret_cast<const jbyte*>(v.bytes.data()));
            out[i].l = a;
            break;
        }
        case JavaValue::Kind::Object: out[i].l = RefOf(v.obj); break;
        case JavaValue::Kind::None: out[i].l = nullptr; break;
        }
        // Out of memory making a string or array: the caller reports it.
        if (env->ExceptionCheck()) break;
    }
    return out;
}
}  // namespace jni
