#pragma once
#include <future>
#include <string>
#include <utility>

// A shared library opened at run time rather than linked: a linked one is
// mapped and relocated, with everything it needs, before main starts. A
// thread started early opens it while start-up goes on; the first use waits
// for that thread (or opens it then). Opened once, never closed.
class LateLibrary {
public:
    explicit LateLibrary(std::string file) : file_(std::move(file)) {}
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Starts opening it on a thread; does nothing once started or open.
    void OpenAhead();
    // The library's symbol, nullptr when the library cannot be opened or has
    // no such symbol (error() says why).
    void* Symbol(const char* name);
    template <class F>
    bool Bind(const char* name, F& out) {
        out = reinterpret_cast<F>(Symbol(name));
        return out != nullptr;
    }
    const std::string& error() const { return error_; }

private:
    using Opened = std::pair<void*, std::string>;  // handle, or why not
    static Opened Open(const std::string& file);
    std::string file_;
    std::future<Opened> pending_;
    bool opened_ = false;
    void* handle_ = nullptr;
    std::string error_;
};
