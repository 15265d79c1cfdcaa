/*
 * Carries calls into a Java VM by finding members through reflection, so callers give names and
 * arguments. The constructor fills a cache of reflection classes and method ids and sets ready_,
 * which the entry points test before using the cache. New and Invoke score the public candidates
 * with FitAll, convert the arguments with Values and make the call inside a local frame.
 * TakeException turns a pending Java exception into error text, and objects come back as JniRef
 * handles that own global references. RegisterMessages opens the other direction, from Java to
 * Messages::Post.
 */
#include "engine/java/JniBridge.h"

#include <jni.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"

namespace {
// Local references InFrame reserves. A class can have far more methods than this, so the lookup
// loops release each candidate's references as they go.
constexpr jint kFrame = 32;
// The static bit of java.lang.reflect.Modifier: a public static method has modifiers 0x0009, and
// 0x0009 & 0x0008 is not zero.
constexpr jint kStaticModifier = 0x0008;

// Owns a global reference, which stays valid after the local frame it was made in is popped.
struct JniRef : JavaRef {
    JavaVM* vm = nullptr;
    jobject ref = nullptr;
    ~JniRef() override {
        JNIEnv* env = nullptr;
        // GetEnv succeeds only on a thread attached to the VM, so the last handle has to be
        // dropped on such a thread for the reference to be released.
        if (vm && ref && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
            env->DeleteGlobalRef(ref);
    }
};

// The cast gives null both for a null handle and for one made by another bridge, so callers need a
// single null test.
jobject RefOf(const JavaObject& o) {
    auto* r = dynamic_cast<JniRef*>(o.get());
    return r ? r->ref : nullptr;
}

// Decodes standard UTF-8 by hand because JNI's own UTF functions use a modified form that encodes
// characters above U+FFFF differently. The bytes f0 9f 98 80 give cp 0x1f600; less 0x10000 that is
// 0xf600, which splits into d83d and de00.
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t n;
        if (c < 0x80) cp = c, n = 1;
        else if ((c >> 5) == 0x6) cp = c & 0x1f, n = 2;
        else if ((c >> 4) == 0xe) cp = c & 0x0f, n = 3;
        else if ((c >> 3) == 0x1e) cp = c & 0x07, n = 4;
        else cp = 0xfffd, n = 1;
        // A sequence cut short by the end of the string becomes one U+FFFD that consumes the rest,
        // so the loop below never reads past the end.
        if (i + n > s.size()) cp = 0xfffd, n = s.size() - i;
        for (size_t k = 1; k < n && cp != 0xfffd; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            // A byte that does not continue the sequence ends it early. Setting n to k leaves that
            // byte to be decoded afresh: c3 41 gives U+FFFD and then 'A'.
            if ((cc >> 6) != 0x2) {
                cp = 0xfffd;
                n = k;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// The way back from Utf16: d83d de00 gives 0x10000 + 0xf400 + 0x200 = 0x1f600, written as the four
// bytes f0 9f 98 80.
std::string Utf8(const jchar* p, jsize n) {
    std::string out;
    for (jsize i = 0; i < n; ++i) {
        uint32_t cp = p[i];
        // The i + 1 < n test keeps a high surrogate in last place from reading beyond the buffer.
        // The ++i in the sum consumes the low half, so the loop does not see it again.
        if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < n && p[i + 1] >= 0xdc00 && p[i + 1] < 0xe000)
            cp = 0x10000 + ((cp - 0xd800) << 10) + (p[++i] - 0xdc00);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        }
    }
    return out;
}

std::string ToString(JNIEnv* env, jstring s) {
    if (!s) return {};
    // The length counts UTF-16 units and has to be passed along, because the characters from
    // GetStringChars need not end in a zero.
    jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars || env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    std::string out = chars ? Utf8(chars, n) : std::string();
    // The characters belong to the VM until released, so the conversion above has to finish first.
    if (chars) env->ReleaseStringChars(s, chars);
    return out;
}

jstring NewString(JNIEnv* env, const std::string& s) {
    std::u16string u = Utf16(s);
    // NewString takes a length, so a zero character inside the text does not cut it short.
    return env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
}

// JNI's FindClass wants slashes where Java names have dots. A nested class keeps its dollar sign:
// "a.b.C$D" becomes "a/b/C$D".
std::string Slashed(std::string_view dotted) {
    std::string s(dotted);
    for (char& c : s)
        if (c == '.') c = '/';
    return s;
}

// Reflection on public metadata does not throw; should it anyway, the
// exception is cleared and the answer is null, so no call runs with one pending.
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

// The primitive or array type a Java value crosses as.
enum class Type { Void, Int, Bool, String, Bytes, Object, Other };
}  // namespace

// Classes and method ids of the reflection the lookups use, held for the
// bridge's life.
struct JniBridge::Cache {
    // Global references, since local ones would end with the native call that made them. They
    // start null, so the destructor can tell which ones were made.
    jclass classClass = nullptr, methodClass = nullptr, ctorClass = nullptr, fieldClass = nullptr;
    jclass objectClass = nullptr, stringClass = nullptr, bytesClass = nullptr, throwableClass = nullptr;
    jclass intType = nullptr, boolType = nullptr, voidType = nullptr;
    // Method ids are not references and need no release, but they hold only while their class
    // stays loaded, which the global class references ensure.
    jmethodID getMethods = nullptr, getConstructors = nullptr, getField = nullptr, getClassName = nullptr;
    jmethodID methodName = nullptr, methodParams = nullptr, methodReturn = nullptr, methodModifiers = nullptr;
    jmethodID ctorParams = nullptr, fieldType = nullptr, throwableText = nullptr;

    // Compares with IsSameObject because two references to the same class can differ as pointers.
    // String and byte[] must be tested before the last line, as both are also assignable to
    // Object. There char[] comes out as Object and long as Other.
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

namespace {
// Null means the class was not found; the exception is cleared so that the next lookup does not
// start with one pending.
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

// FindClass has no name for a primitive type, so its Class object is read from the box's static
// TYPE field: Integer.TYPE is int.class.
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
    jthrowable t = env->ExceptionOccurred();
    // Must come before the toString() call, as JNI forbids ordinary calls while an exception is
    // pending.
    env->ExceptionClear();
    // Not empty, because callers read an empty text as "no exception". It stays when toString()
    // itself throws or gives null.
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

// How well an argument fits a parameter type: 0 not at all, 1 assignable, 2 exact.
int Fit(JNIEnv* env, const JniBridge::Cache& c, const JavaValue& v, jclass param) {
    Type t = c.TypeOf(env, param);
    switch (v.kind) {
    case JavaValue::Kind::Int: return t == Type::Int ? 2 : 0;
    case JavaValue::Kind::Bool: return t == Type::Bool ? 2 : 0;
    case JavaValue::Kind::Bytes: return t == Type::Bytes ? 2 : 0;
    case JavaValue::Kind::String:
        // A String prefers a String parameter; Object or an interface it implements, such as
        // CharSequence, scores 1.
        if (t == Type::String) return 2;
        return t == Type::Object && env->IsAssignableFrom(c.stringClass, param) ? 1 : 0;
    case JavaValue::Kind::None:
        // Null fits a reference type but no primitive, and always loosely, so overloads that
        // differ only in reference type tie.
        return t == Type::String || t == Type::Bytes || t == Type::Object ? 1 : 0;
    case JavaValue::Kind::Object: {
        if (t != Type::Object && t != Type::String && t != Type::Bytes) return 0;
        jobject o = RefOf(v.obj);
        // A handle without a JNI reference crosses as null, so it fits as loosely as Kind::None.
        if (!o) return 1;
        if (!env->IsInstanceOf(o, param)) return 0;
        jclass oc = env->GetObjectClass(o);
        // An Intent scores 2 for an Intent parameter and 1 for an interface such as Parcelable, so
        // the most specific overload wins.
        int fit = env->IsSameObject(oc, param) ? 2 : 1;
        env->DeleteLocalRef(oc);
        return fit;
    }
    }
    return 0;
}

// Score of a parameter list for the arguments; -1 when it does not fit.
int FitAll(JNIEnv* env, const JniBridge::Cache& c, const JavaArgs& args, jobjectArray params) {
    // The counts must match exactly, so a varargs method takes its last parameter as one array. No
    // arguments against no parameters score 0, which still beats the -1 the searches start from.
    if (!params || env->GetArrayLength(params) != static_cast<jsize>(args.size())) return -1;
    int score = 0;
    for (jsize i = 0; i < static_cast<jsize>(args.size()); ++i) {
        auto p = static_cast<jclass>(Element(env, params, i));
        int fit = Fit(env, c, args[i], p);
        env->DeleteLocalRef(p);
        // One misfit rejects the whole list, however well the others fit. For a String and an Int,
        // (String, int) scores 4, (Object, int) scores 3, and (String, boolean) is out.
        if (fit == 0) return -1;
        score += fit;
    }
    return score;
}

// Java values for the arguments; the local references die with the frame.
std::vector<jvalue> Values(JNIEnv* env, const JavaArgs& args) {
    // The entries start zeroed, so those after an early break hold null and not leftover memory.
    std::vector<jvalue> out(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const JavaValue& v = args[i];
        switch (v.kind) {
        // The union member set here has to agree with the parameter's type; Fit ensures it by
        // matching Int only to int and Bool only to boolean.
        case JavaValue::Kind::Int: out[i].i = v.i; break;
        case JavaValue::Kind::Bool: out[i].z = v.b ? JNI_TRUE : JNI_FALSE; break;
        case JavaValue::Kind::String: out[i].l = NewString(env, v.str); break;
        case JavaValue::Kind::Bytes: {
            // Empty bytes still make an array, so Java receives byte[0] and not null; only the
            // copy is skipped.
            jbyteArray a = env->NewByteArray(static_cast<jsize>(v.bytes.size()));
            if (a && !v.bytes.empty() && !env->ExceptionCheck())
                env->SetByteArrayRegion(a, 0, static_cast<jsize>(v.bytes.size()),
                                        reinterpret_cast<const jbyte*>(v.bytes.data()));
            out[i].l = a;
            break;
        }
        // Passes the handle's own global reference, so Java sees the same object and there is no
        // local reference to release.
        case JavaValue::Kind::Object: out[i].l = RefOf(v.obj); break;
        case JavaValue::Kind::None: out[i].l = nullptr; break;
        }
        // Out of memory making a string or array: the caller reports it.
        if (env->ExceptionCheck()) break;
    }
    return out;
}

// Class.getName() gives the dotted form that JavaRef::className promises.
std::string ClassName(JNIEnv* env, const JniBridge::Cache& c, jclass cls) {
    auto s = static_cast<jstring>(Reflect(env, cls, c.getClassName));
    std::string name = ToString(env, s);
    env->DeleteLocalRef(s);
    return name;
}

// Turns a local reference into a handle that may leave the frame. The caller keeps ownership of
// the local one.
JavaObject Wrap(JNIEnv* env, JavaVM* vm, const JniBridge::Cache& c, jobject local, bool isClass) {
    if (!local) return nullptr;
    auto r = std::make_shared<JniRef>();
    r->vm = vm;
    r->ref = env->NewGlobalRef(local);
    r->isClass = isClass;
    // A class handle is named after the class itself. An object is named after its runtime class,
    // which may be a subclass of the type the method declares.
    jclass cls = isClass ? static_cast<jclass>(local) : env->GetObjectClass(local);
    r->className = ClassName(env, c, cls);
    // For a class handle cls is the caller's own reference, so only the one made here is released.
    if (!isClass) env->DeleteLocalRef(cls);
    return r;
}

// The result of a reference-typed call or field, by its declared type.
JavaValue FromObject(JNIEnv* env, JavaVM* vm, const JniBridge::Cache& c, Type t, jobject o) {
    // A Java null arrives as Kind::None whatever the declared type, so a null String differs from
    // an empty one.
    if (!o) return {};
    // The declared type decides, not the object: a String returned by a method declared to give
    // Object comes back as a handle, not as text.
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
    // With the flag set the handle passes the isClass tests in New, CallStatic and GetStatic.
    bool isClass = env->IsSameObject(oc, c.classClass);
    env->DeleteLocalRef(oc);
    return Wrap(env, vm, c, o, isClass);
}

// Runs f inside a local frame: every local reference made in f is released.
template <class F>
JavaResult InFrame(JNIEnv* env, F&& f) {
    // A failed push leaves an OutOfMemoryError pending, which has to be cleared before returning
    // to other JNI work.
    if (env->PushLocalFrame(kFrame) != JNI_OK) {
        env->ExceptionClear();
        return JavaResult::Error("java.lang.OutOfMemoryError: no local frame");
    }
    // The result may hold no local reference, since the pop below ends them all. FromObject and
    // Wrap see to that by copying data out or making a global reference.
    JavaResult r = f();
    env->PopLocalFrame(nullptr);
    return r;
}
}  // namespace

// Needs a thread already attached to the VM. Classes come first because the method ids are looked
// up on them; if one is missing, the constructor logs and returns before that step.
JniBridge::JniBridge(JavaVM* vm) : vm_(vm), cache_(new Cache) {
    JNIEnv* env = nullptr;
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
    // The JNI name for byte[].
    c.bytesClass = GlobalClass(env, "[B");
    c.throwableClass = GlobalClass(env, "java/lang/Throwable");
    c.intType = PrimitiveType(env, "java/lang/Integer");
    c.boolType = PrimitiveType(env, "java/lang/Boolean");
    c.voidType = PrimitiveType(env, "java/lang/Void");
    if (!c.classClass || !c.methodClass || !c.ctorClass || !c.fieldClass || !c.objectClass || !c.stringClass || !c.bytesClass ||
        !c.throwableClass || !c.intType || !c.boolType || !c.voidType) {
        env->ExceptionClear();
        Log::Error("java: the runtime's reflection classes are missing");
        return;
    }
    // getMethods and getConstructors list public members only, so a call to a private one ends in
    // the bridge's NoSuchMethodError. Inherited public methods are included.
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
    // Read before the clear below, which would otherwise hide a failed lookup.
    ready_ = !env->ExceptionCheck();
    env->ExceptionClear();
    if (!ready_) Log::Error("java: the runtime's reflection methods are missing");
}

// The global references can be released only on an attached thread; the cache itself is freed
// either way.
JniBridge::~JniBridge() {
    JNIEnv* env = nullptr;
    if (vm_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        Cache& c = *cache_;
        for (jclass g : {c.classClass, c.methodClass, c.ctorClass, c.fieldClass, c.objectClass, c.stringClass, c.bytesClass,
                         c.throwableClass, c.intType, c.boolType, c.voidType})
            if (g) env->DeleteGlobalRef(g);
    }
    delete cache_;
}

// JNI's FindClass searches with the class loader of the Java method that called in. On a native
// thread with no Java method below it that is the system loader, which does not find the app's own
// classes.
JavaObject JniBridge::FindClass(std::string_view dottedName) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    JavaObject found;
    // InFrame expects a JavaResult, so the lambda returns an empty one and the handle leaves
    // through found. It stays null when the class is absent or no frame could be made.
    InFrame(env, [&] {
        jclass cls = env->FindClass(Slashed(dottedName).c_str());
        if (!cls || env->ExceptionCheck()) {
            // A failed lookup leaves an exception pending; absence is an ordinary answer here, so
            // it is dropped without a log line.
            env->ExceptionClear();
            return JavaResult::Value({});
        }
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
    // A null handle also gives a null jcls, so testing jcls first keeps cls->isClass from being
    // reached through null.
    if (!jcls || !cls->isClass) return JavaResult::Error("java.lang.NullPointerException: new on a non-class");
    const Cache& c = *cache_;
    return InFrame(env, [&] {
        auto ctors = static_cast<jobjectArray>(env->CallObjectMethod(jcls, c.getConstructors));
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        jobject best = nullptr;
        int bestScore = -1;
        for (jsize i = 0; i < env->GetArrayLength(ctors); ++i) {
            jobject ctor = Element(env, ctors, i);
            auto params = static_cast<jobjectArray>(Reflect(env, ctor, c.ctorParams));
            int score = FitAll(env, c, args, params);
            env->DeleteLocalRef(params);
            // The strict comparison keeps the first of equal scores. Java promises no order for
            // the constructors, so a tie should not be relied on.
            if (score > bestScore) {
                // Only the current best is kept as a reference; the beaten one goes here and a
                // loser goes in the else branch.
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
        // Turns the Constructor object into a method id, so no signature text is ever built.
        jmethodID id = env->FromReflectedMethod(best);
        std::vector<jvalue> values = Values(env, args);
        // Values may stop half way when memory runs out, and NewObjectA must not run with that
        // exception pending.
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        jobject made = env->NewObjectA(jcls, id, values.data());
        // An exception thrown by the Java constructor ends here as the error text.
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

// Shared by static and instance calls: it picks the overload, then the JNI function for its return
// type. The target's kind must agree with isStatic, so an instance method of java.lang.Class, such
// as getName, cannot be reached through a class handle.
JavaResult JniBridge::Invoke(const JavaObject& target, bool isStatic, std::string_view method, const JavaArgs& args) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JavaResult::Error("java: no JNI environment");
    jobject self = RefOf(target);
    if (!self || target->isClass != isStatic)
        return JavaResult::Error("java.lang.NullPointerException: " + std::string(method) +
                                 (isStatic ? " needs a class" : " needs an object"));
    const Cache& c = *cache_;
    return InFrame(env, [&] {
        // The runtime class of the object, so public methods that a subclass adds are found as
        // well.
        jclass cls = isStatic ? static_cast<jclass>(self) : env->GetObjectClass(self);
        auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, c.getMethods));
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        jobject best = nullptr;
        int bestScore = -1;
        for (jsize i = 0; i < env->GetArrayLength(methods); ++i) {
            jobject m = Element(env, methods, i);
            auto name = static_cast<jstring>(Reflect(env, m, c.methodName));
            // The name is compared first, so the modifiers are read only for methods that share
            // it.
            bool match = ToString(env, name) == method &&
                         ((ReflectInt(env, m, c.methodModifiers) & kStaticModifier) != 0) == isStatic;
            env->DeleteLocalRef(name);
            // Stays -1 for a method of another name or kind, which cannot beat bestScore and so
            // sends its reference to the else branch.
            int score = -1;
            if (match) {
                auto params = static_cast<jobjectArray>(Reflect(env, m, c.methodParams));
                score = FitAll(env, c, args, params);
                env->DeleteLocalRef(params);
            }
            // The first of equal scores wins here too: a None argument scores 1 for both f(String)
            // and f(byte[]), and whichever is listed first gets the call.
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
        // JNI has a separate call function for each kind of return value, so the type must be
        // known before calling.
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
            out = static_cast<int>(isStatic ? env->CallStaticIntMethodA(cls, id, v) : env->CallIntMethodA(self, id, v));
            break;
        case Type::Bool:
            // The comparison makes a C++ bool, which selects JavaValue's Bool constructor; a bare
            // jboolean is an integer type and would not.
            out = (isStatic ? env->CallStaticBooleanMethodA(cls, id, v) : env->CallBooleanMethodA(self, id, v)) ==
                  JNI_TRUE;
            break;
        case Type::String:
        case Type::Bytes:
        case Type::Object: {
            jobject o = isStatic ? env->CallStaticObjectMethodA(cls, id, v) : env->CallObjectMethodA(self, id, v);
            // While an exception is pending the returned reference means nothing and must not be
            // inspected; the check after the switch reports the exception.
            if (!env->ExceptionCheck()) out = FromObject(env, vm_, c, type, o);
            break;
        }
        case Type::Other:
            // Returned before any call is made, so a method giving long or float has no side
            // effects.
            return JavaResult::Error("java: " + std::string(method) + " returns a type the bridge does not carry");
        }
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        return JavaResult::Value(std::move(out));
    });
}

// Finds the field by name through Class.getField, which covers public fields, inherited ones
// included. Its declared type then picks the JNI getter, much as in Invoke.
JavaResult JniBridge::GetStatic(const JavaObject& cls, std::string_view field) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JavaResult::Error("java: no JNI environment");
    auto jcls = static_cast<jclass>(RefOf(cls));
    if (!jcls || !cls->isClass) return JavaResult::Error("java.lang.NullPointerException: field of a non-class");
    const Cache& c = *cache_;
    return InFrame(env, [&] {
        jstring name = NewString(env, std::string(field));
        jobject f = env->CallObjectMethod(jcls, c.getField, name);
        // An unknown name makes getField throw NoSuchFieldException, and its text becomes the
        // error.
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        auto t = static_cast<jclass>(Reflect(env, f, c.fieldType));
        Type type = c.TypeOf(env, t);
        // Turns the Field object into a field id without needing its type signature.
        jfieldID id = env->FromReflectedField(f);
        JavaValue out;
        switch (type) {
        case Type::Int: out = static_cast<int>(env->GetStaticIntField(jcls, id)); break;
        case Type::Bool: out = env->GetStaticBooleanField(jcls, id) == JNI_TRUE; break;
        case Type::String:
        case Type::Bytes:
        case Type::Object: {
            jobject o = env->GetStaticObjectField(jcls, id);
            if (!env->ExceptionCheck()) out = FromObject(env, vm_, c, type, o);
            break;
        }
        default: return JavaResult::Error("java: field " + std::string(field) + " has a type the bridge does not carry");
        }
        if (std::string e = TakeException(env, c.throwableText); !e.empty()) return JavaResult::Error(e);
        return JavaResult::Value(std::move(out));
    });
}

namespace {
// The native body of the Java class's static send method. The texts are copied into C++ strings
// before Post, since the references end with this call; a null argument becomes an empty string.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
    Messages::Post(ToString(env, object), ToString(env, method), ToString(env, arg));
}
}  // namespace

// Binds SendMessage to the named class. There is no local frame here, so the class reference is
// released by hand once found.
bool JniBridge::RegisterMessages(std::string_view dottedClass) {
    JNIEnv* env = nullptr;
    if (!ready_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return false;
    jclass cls = env->FindClass(Slashed(dottedClass).c_str());
    if (!cls || env->ExceptionCheck()) {
        env->ExceptionClear();
        Log::Error("java: no message class " + std::string(dottedClass));
        return false;
    }
    // Writable arrays, because the JDK's jni.h declares these fields as plain char* and a string
    // literal would not convert.
    char name[] = "send";
    // Three Strings and no result: this must stay in step with SendMessage's parameters after the
    // environment and the class.
    char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    JNINativeMethod native{name, signature, reinterpret_cast<void*>(&SendMessage)};
    bool ok = env->RegisterNatives(cls, &native, 1) == JNI_OK;
    if (env->ExceptionCheck()) {
        // RegisterNatives throws when the class has no native method of this name and signature.
        // TakeException clears that as it fetches the text, so nothing is pending on return.
        Log::Error("java: cannot register " + std::string(dottedClass) + ".send: " +
                   TakeException(env, cache_->throwableText));
        ok = false;
    }
    env->DeleteLocalRef(cls);
    return ok;
}
