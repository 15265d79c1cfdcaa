#pragma once

// Where the engine's static entry points (Screen::width(), StartRoutine,
// Assets::ReadFile, Resources::LoadSprite) find the state they stand for: the
// running app's one T. The App makes each T it needs and installs it for its
// own life, so a second app in a process starts fresh. Code that runs with no
// App installed (a part's unit test, a benchmark, a tool) gets a stand-in T
// made on its first use, which lives until the process exits; a test that
// wants its own installs it with a Scope.
template <class T>
class AppInstance {
public:
    static T& Get() { return installed_ ? *installed_ : StandIn(); }
    static bool Installed() { return installed_ != nullptr; }

    // Installs t for this scope's life; the one installed before comes back
    // after it. Scopes end in the reverse order of their start.
    class Scope {
    public:
        explicit Scope(T& t) : previous_(installed_) { installed_ = &t; }
        ~Scope() { installed_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* previous_;
    };

private:
    static T& StandIn() {
        static T standIn;
        return standIn;
    }
    static inline T* installed_ = nullptr;
};
