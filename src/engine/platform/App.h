#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/AppEngine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/platform/Script.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Settings.h"

// The application: options, stored settings, the scene and the frame loop.
class App {
public:
    explicit App(AppInfo info = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The live app, for the platform's callbacks only (SDL and the browser
    // call them with no context of their own); everything else is handed
    // its app.
    static App* ForPlatformCallbacks();

    // Applies the options; returns 0, or the exit code (2) to stop with after
    // printing why.
    int Configure(const AppOptions& options);
    void SetPlatform(std::unique_ptr<Platform> p);
    Platform* platform() const { return platform_.get(); }
    const AppInfo& info() const { return info_; }

    // Loads the scene and runs frames until quit or --frames; returns the exit code.
    int Run(Scene::Builder builder);
    // One frame of dt seconds (tests drive the loop with it).
    void RunFrame(double dt);
    // One pass of the real-time loop (last: the previous frame's real start);
    // false once the app is done. Finish then dumps, flushes and gives the
    // exit code. Run loops over these; the browser calls them per frame.
    bool LoopStep(double& last);
    int Finish();

    void Quit(int code = 0);
    bool quitRequested() const { return quit_; }

    // Application events, applied at the start of the next frame.
    void QueueBackground();
    void QueueForeground();

    Scene& scene() { return scene_; }
    Settings& settings() { return settings_; }
    const AppOptions& options() const { return options_; }
    const nlohmann::json& config() const { return config_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& language() const { return language_; }
    // The game area's size in device pixels: the screen's (Screen; --screen
    // when headless), a centred 3:4 column of a wider one.
    Vec2 screenSize() const;
    int64_t frame() const { return frame_; }
    bool inBackground() const { return background_; }
    // How the desktop loop waits before the next frame.
    FramePace NextPace() const;

    // Game hooks. fillState adds the game's fields to the state dump;
    // describe adds fields to a query answer; uiCenter gives the screen
    // centre (logical pixels) of a UI object for "tap".
    std::function<void(nlohmann::json&)> fillState;
    // Adds a named section filler to the state dump, after fillState; setting
    // the same name again replaces it, so scene loads can re-register freely.
    void SetStateFiller(const std::string& name, std::function<void(nlohmann::json&)> fill);
    std::function<void(GameObject*, nlohmann::json&)> describe;
    std::function<bool(GameObject*, Vec2&)> uiCenter;
    // The script's "layout": every drawn UI node with its screen rect.
    std::function<nlohmann::json()> layout;
    // Name of the object that script paths are relative to.
    std::string scriptRoot;

    nlohmann::json StateJson() const;
    nlohmann::json QueryJson(const std::string& path) const;
    GameObject* FindScriptPath(const std::string& path) const;

private:
    void SettleRequests();
    void ApplyScript();
    void ApplyScriptOutputs();
    void ApplyAppEvents();
    void FixedSteps(double scaledDt);
    static double RealNow();
    // Every frame's seconds when fixed (--fixed-dt, or 1/60 headless); 0 for real time.
    double FixedFrameSeconds() const;

    // First made and last gone: everything below may use the engine's state.
    AppEngine engine_;
    AppInfo info_;
    AppOptions options_;
    nlohmann::json config_ = nlohmann::json::object();
    std::string dataDir_;
    std::string language_;
    FolderLock dataLock_;  // outlives settings_: released after the store closes
    Settings settings_;
    Scene scene_;
    std::unique_ptr<Platform> platform_;
    std::vector<std::pair<std::string, std::function<void(nlohmann::json&)>>> stateFillers_;
    std::vector<ScriptCommand> script_;
    size_t scriptPos_ = 0;
    std::vector<ScriptCommand> outputs_;  // queries and dumps of this frame
    bool pendingTapUp_ = false;
    std::vector<int> appEvents_;  // 1 background, 0 foreground
    double accumulator_ = 0;
    int64_t frame_ = 0;
    int exitCode_ = 0;
    bool quit_ = false;
    bool quitAfterFrame_ = false;
    bool background_ = false;
    double lastInputReal_ = -1e9;  // real time of the player's last touch
};
