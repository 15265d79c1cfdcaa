/*
 * Opens the library at most once, on a helper thread or at the first Symbol call, and remembers
 * the outcome.
 */
#include "engine/core/LateLibrary.h"

#include <dlfcn.h>

#include <system_error>

LateLibrary::Opened LateLibrary::Open(const std::string& file) {
    if (void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return {h, {}};
    const char* why = dlerror();
    return {nullptr, why ? why : "cannot open " + file};
}

void LateLibrary::OpenAhead() {
    if (opened_ || pending_.valid()) return;
    try {
        // Open is static and async copies file_, so the thread touches no members.
        pending_ = std::async(std::launch::async, Open, file_);
    } catch (const std::system_error&) {
        // No thread to spare: the first use opens it.
    }
}

void* LateLibrary::Symbol(const char* name) {
    if (!opened_) {
        auto [handle, why] = pending_.valid() ? pending_.get() : Open(file_);
        handle_ = handle;
        error_ = why;
        // Set after a failure too, so a failed open is not retried.
        opened_ = true;
    }
    if (!handle_) return nullptr;
    void* s = dlsym(handle_, name);
    if (!s && error_.empty()) error_ = file_ + " has no " + name;
    return s;
}
