/*
 * Carries bridge calls into a Java VM by reflection. The constructor caches the reflection classes
 * and method ids and sets ready_ last; FindClass, New, Invoke, GetStatic and RegisterMessages
 * refuse to work without it. A call lists the public candidates, scores their parameters against
 * the arguments, runs the best one and converts the result by its declared type. This happens
 * inside a local reference frame, so what leaves it is either copied or held by a global
 * reference. Java exceptions are cleared and returned as error text. In the other direction, a
 * registered native method posts messages from Java to the engine.
 */
#include "engine/java/JniBridge.h"

#include <jni.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/java/JniMatch.h"
#include "engine/java/JniText.h"

using namespace jni;

namespace {
// Room asked for in each local frame. The loops over methods and constructors delete their
// references as they go, so their number does not matter.
constexpr jint kFrame = 32;
// The static bit of getModifiers(), as in java.lang.reflect.Modifier.
constexpr jint kStaticModifier = 0x0008;

// JNI's FindClass wants slashes: "android.content.Intent" becomes "android/content/Intent".
std::string Slashed(std::string_view dotted) {
    std::string s(dotted);
    for (char& c : s)
        if (c == '.') c = '/';
    return s;
}

// A local reference dies when control returns to Java or its frame is popped, so a class kept in
// the cache must be global. The caller owns the result.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// FindClass cannot name a primitive type, so int, boolean and void are read from the TYPE field of
// their box class. int.class and Integer.class are different classes, and reflection reports the
// former for an int parameter. A failure here can leave an exception pending; the constructor
// clears it.
jclass PrimitiveType(JNIEnv* env, const char* boxName) {
    jclass box = env->FindClass(boxName);
    if (!box) return nullptr;
    jfieldID f = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    jobject t = f ? env->GetStaticObjectField(box, f) : nullptr;
    auto global = static_cast<jclass>(t ? env->NewGlobalRef(t) : nullptr);
    env->DeleteLocalRef(t);
    env->DeleteLocalRef(box);
    return global;
}

// Takes and clears the pending exception; its toString(), or "" if none.
std::string TakeException(JNIEnv* env, jmethodID throwableText) {
    if (!env->ExceptionCheck()) return {};
    // The throwable has to be fetched before the clear, which forgets it, and the clear has to
    // come before toString(), since JNI forbids ordinary calls while an exception is pending.
    jthrowable t = env->ExceptionOccurred();
    env->ExceptionClear();
    // Stays when toString() throws or gives null. Callers take an empty text to mean that nothing
    // was thrown.
    std::string text = "java exception";
    if (t && throwableText) {
        auto s = static_cast<jstring>(env->CallObjectMethod(t, throwableText));
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (s) text = ToString(env, s);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(t);
    return text;
}

std::string ClassName(JNIEnv* env, const JniBridge::Cache& c, jclass cls) {
    auto s = static_cast<jstring>(Reflect(env, cls, c.getClassName));
    std::string name = ToString(env, s);
    env->DeleteLocalRef(s);
    return name;
}

// Makes a handle that outlives the local frame by taking its own global reference. The local one
// still belongs to the caller. Null in gives a null handle.
JavaObject Wrap(JNIEnv* env, JavaVM* vm, const JniBridge::Cache& c, jobject local, bool isClass) {
    if (!local) return nullptr;
    auto r = std::make_shared<JniRef>();
    r->vm = vm;
    r->ref = env->NewGlobalRef(local);
    r->isClass = isClass;
    jclass cls = isClass ? static_cast<jclass>(local) : env->GetObjectClass(local);
    r->className = ClassName(env, c, cls);
    // For a class handle cls is the caller's own reference, so only the one made by GetObjectClass
    // is deleted.
    if (!isClass) env->DeleteLocalRef(cls);
    return r;
}

// The result of a reference-typed call or field, by its declared type.
JavaValue FromObject(JNIEnv* env, JavaVM* vm, const JniBridge::Cache& c, Type t, jobject o) {
    // Null comes back as Kind::None whatever the declared type, so a null String differs from an
    // empty one.
    if (!o) return {};
    if (t == Type::String) return ToString(env, static_cast<jstring>(o));
    if (t == Type::Bytes) {
        auto a = static_cast<jbyteArray>(o);
        std::vector<uint8_t> bytes(static_cast<size_t>(env->GetArrayLength(a)));
        if (!bytes.empty())
            env->GetByteArrayRegion(a, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
        return bytes;
    }
    // A Class result stays usable as a class handle.
    jclass oc = env->GetObjectClass(o);
    // Class is final in Java, so comparing the exact class is enough. Without this flag, static
    // calls on a returned Class would be refused.
    bool isClass = env->IsSameObject(oc, c.classClass);
    env->DeleteLocalRef(oc);
    return Wrap(env, vm, c, o, isClass);
}

// Runs f inside a local frame: every local reference made in f is released.
template <class F>
JavaResult InFrame(JNIEnv* env, F&& f) {
    // A failed push leaves an OutOfMemoryError pending and no frame to pop, hence the clear and
    // the early return.
    if (env->PushLocalFrame(kFrame) != JNI_OK) {
        env->ExceptionClear();
        return JavaResult::Error("java.lang.OutOfMemoryError: no local frame");
    }
    JavaResult r = f();
    // Passing null carries no reference out of the frame, so f must return copies or handles from
    // Wrap. A return inside f leaves only f, so the pop still runs.
    env->PopLocalFrame(nullptr);
    return r;
}
}  // namespace

JniBridge::JniBridge(JavaVM* vm) : vm_(vm), cache_(new Cache) {
    JNIEnv* env = nullptr;
    // GetEnv does not attach a thread, it only succeeds on one the VM already knows. The bridge
    // must therefore be made and used on an attached thread.
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        Log::Error("java: no JNI environment on this thread");
        return;
    }
    Cache& c = *cache_;
    c.classClass = GlobalClass(env, "java/lang/Class");
    c.methodClass = GlobalClass(env, "java/lang/reflect/Method");
    c.ctorClass = GlobalClass(env, "java/lang/reflect/Constructor");
    c.fieldClass = GlobalClass(env, "java/lang/reflect/Field");
    c.objectClass = GlobalClass(env, "java/lang/Object");
    c.stringClass = GlobalClass(env, "java/lang/String");
    c.bytesClass = GlobalClass(env, "[B");
    c.throwableClass = GlobalClass(env, "java/lang/Throwable");
    c.intType = PrimitiveType(env, "java/lang/Integer");
    c.boolType = PrimitiveType(env, "java/lang/Boolean");
    c.voidType = PrimitiveType(env, "java/lang/Void");
    // Checked before the method ids are looked up, because GetMethodID needs a real class.
    if (!c.classClass || !c.methodClass || !c.ctorClass || !c.fieldClass || !c.objectClass || !c.stringClass || !c.bytesClass ||
        !c.throwableClass || !c.intType || !c.boolType || !c.voidType) {
        env->ExceptionClear();
        Log::Error("java: the runtime's reflection classes are missing");
        return;
    }
    // Method ids stay valid as long as their class is loaded, which the global references above
    // ensure.
    c.getMethods = env->GetMethodID(c.classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    c.getConstructors = env->GetMethodID(c.classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    c.getField = env->GetMethodID(c.classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    c.getClassName = env->GetMethodID(c.classClass, "getName", "()Ljava/lang/String;");
    c.methodName = env->GetMethodID(c.methodClass, "getName", "()Ljava/lang/String;");
    c.methodParams = env->GetMethodID(c.methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    c.methodReturn = env->GetMethodID(c.methodClass, "getReturnType", "()Ljava/lang/Class;");
    c.methodModifiers = env->GetMethodID(c.methodClass, "getModifiers", "()I");
    c.ctorParams = env->GetMethodID(c.ctorClass, "getParameterTypes", "()[Ljava/lang/Class;");
    c.fieldType = env->GetMethodID(c.fieldClass, "getType", "()Ljava/lang/Class;");
    c.throwableText = env->GetMethodID(c.throwableClass, "toString", "()Ljava/lang/String;");
    ready_ = !env->ExceptionCheck();
    env->ExceptionClear();
    if (!ready_) Log::Error("java: the runtime's reflection methods are missing");
}

JniBridge::~JniBridge() {
    JNIEnv* env = nullptr;
    // Global references can only be deleted through an attached thread's environment; without one,
    // just the C++ cache is freed. Entries whose lookup failed are null and skipped.
    if (vm_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        Cache& c = *cache_;
        for (jclass g : {c.classClass, c.methodClass, c.ctorClass, c.fieldClass, c.objectClass, c.stringClass, c.bytesClass,
                         c.throwableClass, c.intType, c.boolType, c.voidType})
            if (g) env->DeleteGlobalRef(g);
    }
    delete cache_;
}

JavaObject JniBridge::FindClass(std::string_view dottedName) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    // Filled from inside the lambda, since InFrame itself only passes on a JavaResult.
    JavaObject found;
    InFrame(env, [&] {
        jclass cls = env->FindClass(Slashed(dottedName).c_str());
        // A missing class is an ordinary answer here: the exception is cleared and the caller gets
        // null.
        if (!cls || env->ExceptionCheck()) {
            env->ExceptionClear();
            return JavaResult::Value({});
        }
        // Must happen before the frame is popped, which ends cls.
        found = Wrap(env, vm_, *cache_, cls, true);
        return JavaResult::Value({});
    });
    return found;
}

JavaResult JniBridge::New(const JavaObject& cls, const JavaArgs& args) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JavaResult::Error("java: no JNI environment");
    auto jcls = static_cast<jclass>(RefOf(cls));
    // The reference is tested first, so cls is only dereferenced once it has given one.
    if (!jcls || !cls->isClass) return JavaResult::Error("java.lang.NullPointerException: new on a non-class");
    const Cache& c = *cache_;
    return InFrame(env, [&] {
        // getConstructors lists public constructors only, so a private one is reported as missing.
        auto ctors = static_cast<jobjectArray>(env->CallObjectMethod(jcls, c.getConstructors));
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        jobject best = nullptr;
        // Starting at -1 means a candidate scoring -1 is never chosen. The strict comparison below
        // keeps the first of equals: scores -1, 2, 2 pick the second constructor.
        int bestScore = -1;
        for (jsize i = 0; i < env->GetArrayLength(ctors); ++i) {
            jobject ctor = Element(env, ctors, i);
            auto params = static_cast<jobjectArray>(Reflect(env, ctor, c.ctorParams));
            int score = FitAll(env, c, args, params);
            env->DeleteLocalRef(params);
            if (score > bestScore) {
                // Only the best candidate so far keeps its reference, so a long list does not fill
                // the frame.
                if (best) env->DeleteLocalRef(best);
                best = ctor;
                bestScore = score;
            } else {
                env->DeleteLocalRef(ctor);
            }
        }
        if (!best)
            return JavaResult::Error("java.lang.NoSuchMethodError: no constructor of " + cls->className +
                                     " takes these arguments");
        // JNI accepts a reflected Constructor here as well as a Method.
        jmethodID id = env->FromReflectedMethod(best);
        std::vector<jvalue> values = Values(env, args);
        // Catches what converting the arguments may have thrown, since the constructor must not be
        // called with an exception pending.
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        jobject made = env->NewObjectA(jcls, id, values.data());
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        return JavaResult::Value(Wrap(env, vm_, c, made, false));
    });
}

JavaResult JniBridge::CallStatic(const JavaObject& cls, std::string_view method, const JavaArgs& args) {
    return Invoke(cls, true, method, args);
}

JavaResult JniBridge::Call(const JavaObject& obj, std::string_view method, const JavaArgs& args) {
    return Invoke(obj, false, method, args);
}

// Serves both static and instance calls. It matches candidates by name, static flag and arguments,
// then uses the declared return type to choose the JNI call and the kind of the result.
JavaResult JniBridge::Invoke(const JavaObject& target, bool isStatic, std::string_view method, const JavaArgs& args) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JavaResult::Error("java: no JNI environment");
    jobject self = RefOf(target);
    // The handle's kind must agree with the call. A class handle passed to Call is refused, even
    // for methods of java.lang.Class such as getName.
    if (!self || target->isClass != isStatic)
        return JavaResult::Error("java.lang.NullPointerException: " + std::string(method) +
                                 (isStatic ? " needs a class" : " needs an object"));
    const Cache& c = *cache_;
    return InFrame(env, [&] {
        // For an object this is its runtime class, so public methods are found without the caller
        // naming a type. getMethods includes inherited public ones.
        jclass cls = isStatic ? static_cast<jclass>(self) : env->GetObjectClass(self);
        auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, c.getMethods));
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        jobject best = nullptr;
        int bestScore = -1;
        for (jsize i = 0; i < env->GetArrayLength(methods); ++i) {
            jobject m = Element(env, methods, i);
            auto name = static_cast<jstring>(Reflect(env, m, c.methodName));
            // Name and static flag are settled first, so parameter lists are only fetched and
            // scored for methods that could be called.
            bool match = ToString(env, name) == method &&
                         ((ReflectInt(env, m, c.methodModifiers) & kStaticModifier) != 0) == isStatic;
            env->DeleteLocalRef(name);
            int score = -1;
            if (match) {
                auto params = static_cast<jobjectArray>(Reflect(env, m, c.methodParams));
                score = FitAll(env, c, args, params);
                env->DeleteLocalRef(params);
            }
            // A method that did not match still has -1 and is dropped here. Among overloads the
            // highest score wins, and the first one listed wins a tie.
            if (score > bestScore) {
                if (best) env->DeleteLocalRef(best);
                best = m;
                bestScore = score;
            } else {
                env->DeleteLocalRef(m);
            }
        }
        if (!best)
            return JavaResult::Error("java.lang.NoSuchMethodError: " + target->className + "." + std::string(method) +
                                     " taking these arguments" + (isStatic ? " (static)" : ""));
        auto ret = static_cast<jclass>(Reflect(env, best, c.methodReturn));
        // JNI has a separate call function for each kind of return, and using one that differs
        // from the method's declared type is undefined.
        Type type = c.TypeOf(env, ret);
        jmethodID id = env->FromReflectedMethod(best);
        std::vector<jvalue> values = Values(env, args);
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        const jvalue* v = values.data();
        JavaValue out;
        switch (type) {
        case Type::Void:
            isStatic ? env->CallStaticVoidMethodA(cls, id, v) : env->CallVoidMethodA(self, id, v);
            break;
        case Type::Int:
            // The cast selects JavaValue's int constructor whatever integer type jint is.
            out = static_cast<int>(isStatic ? env->CallStaticIntMethodA(cls, id, v) : env->CallIntMethodA(self, id, v));
            break;
        case Type::Bool:
            // jboolean is an unsigned 8-bit integer and would become Kind::Int if assigned
            // directly. The comparison yields a bool, and so Kind::Bool.
            out = (isStatic ? env->CallStaticBooleanMethodA(cls, id, v) : env->CallBooleanMethodA(self, id, v)) ==
                  JNI_TRUE;
            break;
        case Type::String:
        case Type::Bytes:
        case Type::Object: {
            jobject o = isStatic ? env->CallStaticObjectMethodA(cls, id, v) : env->CallObjectMethodA(self, id, v);
            // After a throw o has no meaning, and FromObject makes JNI calls that are not allowed
            // while the exception is pending.
            if (!env->ExceptionCheck()) out = FromObject(env, vm_, c, type, o);
            break;
        }
        case Type::Other:
            // Returned before any call is made, so the Java method has not run and has had no side
            // effects.
            return JavaResult::Error("java: " + std::string(method) + " returns a type the bridge does not carry");
        }
        // A Java method that threw still returns some value to JNI, so out only counts once this
        // check has passed.
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        return JavaResult::Value(std::move(out));
    });
}

JavaResult JniBridge::GetStatic(const JavaObject& cls, std::string_view field) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JavaResult::Error("java: no JNI environment");
    auto jcls = static_cast<jclass>(RefOf(cls));
    if (!jcls || !cls->isClass) return JavaResult::Error("java.lang.NullPointerException: field of a non-class");
    const Cache& c = *cache_;
    return InFrame(env, [&] {
        jstring name = NewString(env, std::string(field));
        // getField finds public fields, inherited ones included, and throws NoSuchFieldException
        // for others, which becomes the error text.
        jobject f = env->CallObjectMethod(jcls, c.getField, name);
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        auto t = static_cast<jclass>(Reflect(env, f, c.fieldType));
        // As with return types, the declared type of the field decides which getter is valid.
        Type type = c.TypeOf(env, t);
        jfieldID id = env->FromReflectedField(f);
        JavaValue out;
        switch (type) {
        case Type::Int: out = static_cast<int>(env->GetStaticIntField(jcls, id)); break;
        case Type::Bool: out = env->GetStaticBooleanField(jcls, id) == JNI_TRUE; break;
        case Type::String:
        case Type::Bytes:
        case Type::Object: {
            jobject o = env->GetStaticObjectField(jcls, id);
            // Strings and byte arrays are copied and other objects get a global reference, so the
            // value survives the frame.
            if (!env->ExceptionCheck()) out = FromObject(env, vm_, c, type, o);
            break;
        }
        // Takes every type without a case above, before the field is read.
        default: return JavaResult::Error("java: field " + std::string(field) + " has a type the bridge does not carry");
        }
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        return JavaResult::Value(std::move(out));
    });
}

namespace {
// Native body of the message class's static send method. Java supplies env for the thread it calls
// on, and the three strings are copied into C++ ones, so no Java reference is kept after the
// return.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
    Messages::Post(ToString(env, object), ToString(env, method), ToString(env, arg));
}
}  // namespace

// Binds SendMessage to the class's send method. Returns false, after logging, if the class is
// missing or does not declare a matching native method; a bridge that is not ready returns false
// without a log line.
bool JniBridge::RegisterMessages(std::string_view dottedClass) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return false;
    jclass cls = env->FindClass(Slashed(dottedClass).c_str());
    if (!cls || env->ExceptionCheck()) {
        env->ExceptionClear();
        Log::Error("java: no message class " + std::string(dottedClass));
        return false;
    }
    // Writable arrays, because some jni.h headers declare the JNINativeMethod fields as plain
    // char*. They need to live only until RegisterNatives returns.
    char name[] = "send";
    // Three String parameters and a void result. The Java declaration must match this exactly, or
    // registration fails.
    char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    JNINativeMethod native{name, signature, reinterpret_cast<void*>(&SendMessage)};
    bool ok = env->RegisterNatives(cls, &native, 1) == JNI_OK;
    // RegisterNatives throws NoSuchMethodError when it finds no such method. TakeException also
    // clears it, so the caller can go on using JNI.
    if (env->ExceptionCheck()) {
        Log::Error("java: cannot register " + std::string(dottedClass) + ".send: " +
                   TakeException(env, cache_->throwableText));
        ok = false;
    }
    // There is no local frame around this method, so the class reference is released by hand.
    env->DeleteLocalRef(cls);
    return ok;
}
