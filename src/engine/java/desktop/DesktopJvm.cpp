/*
 * Starts a JVM through JNI_CreateJavaVM on the first call and hands the same pointer to later
 * callers. A failed start is remembered too: later calls return null without another attempt, and
 * their class path is ignored.
 */
#include "engine/java/desktop/DesktopJvm.h"

#include <jni.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

JavaVM* DesktopJvm::Start(const std::string& classPath) {
    static JavaVM* vm = nullptr;
    static bool tried = false;
    if (tried) return vm;
    tried = true;
    std::vector<std::string> opts = {"-Djava.class.path=" + classPath, "-Xmx64m", "-XX:+UseSerialGC",
                                     "-XX:TieredStopAtLevel=1", "-Xrs", "-Xcheck:jni"};
    std::vector<JavaVMOption> options(opts.size());
    // The options point into the strings of opts, so opts must stay unchanged until
    // JNI_CreateJavaVM returns.
    for (size_t i = 0; i < opts.size(); ++i) options[i].optionString = opts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the JVM doesn't recognise makes the start fail.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        Log::Error("java: cannot start a JVM");
        vm = nullptr;
    }
    return vm;
}

// The JVM handles SIGSEGV itself (implicit null checks, safepoint polls);
// under AddressSanitizer the sanitizer must leave that signal to it.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
