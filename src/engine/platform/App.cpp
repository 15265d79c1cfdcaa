/*
 * Runs the application from start to exit: Configure prepares the data folder, log, config, clock,
 * script and settings; Run loads the scene and repeats LoopStep until a quit or the frame limit;
 * Finish gives the exit code. LoopStep picks the frame's dt, RunFrame does the frame's work in a
 * fixed order, and FixedSteps turns varying dt into equal physics steps. Background switches and
 * quits are only recorded when they arrive and take effect at set points of the loop. Configure
 * has to succeed before Run, since the frame loop relies on the options, clock and settings it
 * sets up.
 */
#include "engine/platform/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/JsonFile.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserLoop.h"
#endif
#include "engine/render/gfx/TextRaster.h"
#include "engine/ui/BackClosable.h"

namespace fs = std::filesystem;

namespace {
App* g_app = nullptr;

std::string DefaultDataDir(const AppInfo& info) {
    std::string dir = PlatformSystem::UserDataFolder(info.name, info.dataFolder);
    // Without a per-user folder, the data goes to a relative one, such as "app-data" for the data
    // folder "app".
    return dir.empty() ? info.dataFolder + "-data" : dir;
}

// "zh_CN.UTF-8" -> "zh-CN"; "C" or nothing -> "en".
std::string SystemLanguage() {
    // The first variable that names a real language wins. With LC_ALL="C.UTF-8" and
    // LANG="pt_BR.UTF-8", the first is cut to "C" and skipped, and the second gives "pt-BR".
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* v : vars) {
        const char* val = std::getenv(v);
        if (!val || !*val) continue;
        std::string s = val;
        // The colon matters for LANGUAGE, which may hold a list: "de:en" gives "de".
        s = s.substr(0, s.find_first_of(".@:"));
        if (s == "C" || s == "POSIX" || s.empty()) continue;
        for (char& c : s)
            if (c == '_') c = '-';
        return s;
    }
    return "en";
}

// Creates the folder if needed and proves it writable by writing a small probe file; on failure,
// why holds the reason for the caller to print.
bool CanWrite(const std::string& dir, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    fs::path probe = fs::path(dir) / ".write-test";
    {
        // The inner block closes the stream before the probe is removed; some systems refuse to
        // delete an open file.
        std::ofstream f(probe);
        if (!(f << "ok")) {
            why = "permission denied";
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}
}  // namespace

namespace {
// Pictures, sounds and frame buffers come and go in megabyte blocks. glibc
// would raise its mmap threshold after the first such free and then keep
// freed blocks in the heap, and give each decoding thread its own arena;
// a fixed threshold and two arenas hand that memory back to the system.
void TuneAllocator() {
#ifdef __GLIBC__
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}
}  // namespace

// scriptRoot is declared before info_, so it is copied from info before info is moved from.
App::App(AppInfo info) : scriptRoot(info.scriptRoot), info_(std::move(info)) {
    TuneAllocator();
    g_app = this;
    Audio::SetAppState({true, options_.headless, false, 0});
    Scene::SetActive(&scene_);
    Time::Reset();
    Input::Reset();
}

App::~App() {
    // In this order: requests still in flight end before the routines
    // awaiting them; the scene goes, then the routines, pictures and sounds
    // (engine_) while the platform and the mixer are still open.
    Http::CancelAll();
    scene_.DestroyAll();
    engine_.Release();
    settings_.Close();
    Log::CloseFile();
    // An App constructed later has put itself in g_app; its pointer and audio state must survive
    // the end of this one.
    if (g_app == this) {
        g_app = nullptr;
        Audio::SetAppState({});
    }
}

App* App::ForPlatformCallbacks() { return g_app; }

int App::Configure(const AppOptions& o) {
    // Stored first because FixedFrameSeconds and the audio state below read options_.
    options_ = o;
    // A window draws labels in its first frame.
    if (!o.headless) TextRaster::FindDefaultFontAhead();
    dataDir_ = o.dataDir.empty() ? DefaultDataDir(info_) : o.dataDir;
    Audio::SetAppState({true, options_.headless, background_, frame_});
    std::string why;
    if (!CanWrite(dataDir_, why)) {
        std::cerr << info_.command << ": cannot write to the data folder " << dataDir_ << ": " << why << "\n";
        return 2;
    }
    // Taken after CanWrite, which creates the folder, and before the log and the settings store
    // are opened, so a run that fails to get the lock stops before touching either.
    if (!dataLock_.Acquire(dataDir_, why)) {
        std::cerr << info_.command << ": " << why << "\n";
        return 2;
    }
    // A missing log is only reported; the run goes on without it.
    if (!Log::OpenFile((fs::path(dataDir_) / (info_.command + ".log")).string()))
        std::cerr << info_.command << ": cannot open the log file in " << dataDir_ << "\n";

    if (!o.configFile.empty()) {
        if (!ReadJsonFile(o.configFile, config_, why)) {
            std::cerr << info_.command << ": the config file " << why << "\n";
            return 2;
        }
        if (!config_.is_object()) {
            std::cerr << info_.command << ": the config file " << o.configFile << " is not a JSON object\n";
            return 2;
        }
    }
    // Real-time runs follow the OS clock; fixed frame times keep runs repeatable.
    Clock::FollowSystem(FixedFrameSeconds() <= 0);
    if (o.now)
        Clock::Set(*o.now);
    else
        Clock::ResetToSystem();
    if (!o.scriptFile.empty()) {
        ScriptParse s = LoadScript(o.scriptFile);
        // Needs the clock already set above, as the script's jumps are checked against the
        // starting time and the frame length.
        if (s.ok) s.error = CheckClockJumps(s.commands, o.scriptFile, Clock::Now(), FixedFrameSeconds());
        if (!s.ok || !s.error.empty()) {
            std::cerr << info_.command << ": " << s.error << "\n";
            return 2;
        }
        script_ = std::move(s.commands);
    }

    // A window reshapes the screen to its own size once it opens.
    Screen::SetPixels(o.screenW, o.screenH);
    language_ = o.language.empty() ? SystemLanguage() : o.language;
    Random::Seed(o.seed ? *o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::string store = (fs::path(dataDir_) / "settings.db").string();
    if (!settings_.Open(store)) {
        std::cerr << info_.command << ": cannot use the settings file " << store << ": " << settings_.openError() << "\n";
        return 2;
    }
    return 0;
}

void App::SetPlatform(std::unique_ptr<Platform> p) { platform_ = std::move(p); }

Vec2 App::screenSize() const { return {float(Screen::gameArea().w), float(Screen::gameArea().h)}; }

// An explicit fixedDt wins; otherwise headless runs use 1/60 s, and 0 tells the callers to measure
// real time.
double App::FixedFrameSeconds() const {
    return options_.fixedDt > 0 ? options_.fixedDt : (options_.headless ? 1.0 / 60.0 : 0.0);
}

double App::RealNow() {
    using namespace std::chrono;
    // Seconds count from the first call, on a steady clock that changes to the system time don't
    // move.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

// Only raises a flag: the current frame still runs to its end, and LoopStep stops before the next
// one.
void App::Quit(int code) {
    quit_ = true;
    exitCode_ = code;
}

void App::QueueBackground() { appEvents_.push_back(1); }
void App::QueueForeground() { appEvents_.push_back(0); }

void App::ApplyAppEvents() {
    for (int e : appEvents_) {
        bool toBackground = e == 1;
        // Repeated events collapse: background, background, foreground sends one pause and one
        // resume.
        if (toBackground == background_) continue;
        background_ = toBackground;
        Audio::SetAppState({true, options_.headless, background_, frame_});
        // Focus goes before the pause and comes back after the resume, so the two directions
        // mirror each other. Settings are flushed here because a system may end a background app
        // without another call.
        if (toBackground) {
            scene_.NotifyFocus(false);
            scene_.NotifyPause(true);
            settings_.Flush();
        } else {
            scene_.NotifyPause(false);
            scene_.NotifyFocus(true);
        }
    }
    appEvents_.clear();
}

// Runs as many whole steps as the saved-up time holds and carries the rest over. With a step of
// 0.02 and an empty accumulator, 0.05 runs two steps and keeps 0.01; another 0.05 makes 0.06 and
// runs three.
void App::FixedSteps(double scaledDt) {
    const double step = Time::fixedDeltaTime();
    accumulator_ += scaledDt;
    int n = 0;
    // The tiny tolerance lets a sum that rounding left just short of a step still count as one.
    while (accumulator_ + 1e-9 >= step && n < 4) {
        accumulator_ -= step;
        ++n;
        Time::SetInFixedStep(true);
        // Fixed updates come before the systems, so a force added there already acts in this
        // physics step.
        scene_.RunFixedUpdate();
        for (EngineSystem* s : scene_.systems()) s->FixedStep(float(step));
        Time::SetInFixedStep(false);
    }
    // Capped catch-up: time beyond four steps is dropped, not owed.
    if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
    // A step taken through the tolerance can leave a remainder just below zero.
    if (accumulator_ < 0) accumulator_ = 0;
}

void App::RunFrame(double dt) {
    // Headless and fixed-dt runs advance time by dt alone, so their timing doesn't depend on the
    // machine's speed.
    Time::BeginFrame(dt, options_.headless || options_.fixedDt > 0 ? Time::unscaledTime() + dt : RealNow());
    Clock::Tick(dt);
    // The script and the platform both come before ApplyAppEvents, so a background switch queued
    // by either takes effect in this frame.
    ApplyScript();
    if (platform_) platform_->PollEvents(*this);
    Input::BeginFrame();
    if (Input::GetMouseButton() || Input::GetMouseButtonUp() || Input::BackPressed()) lastInputReal_ = RealNow();
    ApplyAppEvents();
    Messages::Deliver();
    // The topmost open panel hears the back key before any screen does.
    BackStack::HandleBack();

    scene_.RunStarts();
    // A time scale of 0 adds no time here, which halts the fixed steps while the rest of the frame
    // goes on.
    FixedSteps(dt * Time::timeScale());
    // A second pass, so that what the fixed steps added can start before its first update.
    scene_.RunStarts();
    scene_.RunUpdate();
    Http::Poll();
    settings_.RetryPending();
    Routines::ResumeFramePass();
    scene_.RunLateUpdate();

    if (quitAfterFrame_) quit_ = true;
    // A negative frames means no limit. With frames = 3, the frame numbered 2 is the last and
    // takes the screenshot.
    bool last = quit_ || (options_.frames >= 0 && frame_ + 1 >= options_.frames);
    bool capture = last && !options_.screenshotFile.empty();
    // Nothing is drawn in the background; a screenshot asked for still is.
    if (platform_ && (!background_ || capture)) platform_->RenderFrame(scene_, capture);
    if (capture && platform_ && !platform_->SaveCapture(options_.screenshotFile))
        Log::Error("screenshot: cannot write " + options_.screenshotFile);

    Routines::ResumeEndOfFrame();
    scene_.EndFrame();
    ApplyScriptOutputs();
    ++frame_;
    Audio::SetAppState({true, options_.headless, background_, frame_});
}

int App::Run(Scene::Builder builder) {
    scene_.Load(std::move(builder));
    double last = RealNow();
#ifdef __EMSCRIPTEN__
    // The browser calls the frames; this does not return.
    RunInBrowser(*this, last);
#endif
    while (LoopStep(last)) {
    }
    return Finish();
}

bool App::LoopStep(double& last) {
    if (quit_ || (options_.frames >= 0 && frame_ >= options_.frames)) return false;
    const double fixed = FixedFrameSeconds();
    double start = RealNow();
    // Real time is capped at a third of a second, so a five-second stall doesn't move the game
    // five seconds at once.
    double dt = fixed > 0 ? fixed : std::min(start - last, 1.0 / 3.0);
    // No frame precedes the first one, so it gets a nominal length instead of the short gap since
    // loading.
    if (frame_ == 0 && fixed <= 0) dt = 1.0 / 60.0;
    last = start;
    RunFrame(dt);
    // Measured from the frame's start, so the time spent working can count towards the wait.
    if (platform_ && !options_.headless) platform_->Pace(start, NextPace());
    return true;
}

int App::Finish() {
    // The replace handler substitutes invalid UTF-8 bytes; the default one would throw.
    if (options_.dumpState)
        std::cout << StateJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    settings_.Flush();
    return exitCode_;
}

FramePace App::NextPace() const {
    // Before any input, lastInputReal_ lies far in the past, so the player counts as long idle.
    return FramePacing::Next(
        {background_, Time::targetFrameRate(), Time::ambientFrameRate(), RealNow() - lastInputReal_});
}
