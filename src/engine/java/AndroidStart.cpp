// The bridge's start on Android: the JNI bridge over the VM that runs SDL's
// main thread, with the app's message class registered. Built only by the
// NDK (there is no way to run it on these machines).
#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>

#include "engine/java/JniBridge.h"

void StartJavaBridgeOnAndroid(const char* messageClass) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return;
    auto bridge = std::make_unique<JniBridge>(vm);
    if (!bridge->ready()) return;
    bridge->RegisterMessages(messageClass);
    JavaBridge::Install(std::move(bridge));
}
#endif
