// The app's side of --script: input fed frame by frame, taps on UI objects,
// requests settled, and the queries and dumps printed after the frame.
#include <chrono>
#include <iostream>

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/App.h"

// An empty path means the script root itself; without that root, no path resolves.
GameObject* App::FindScriptPath(const std::string& path) const {
    GameObject* root = scene_.FindPath(scriptRoot);
    if (!root) return nullptr;
    return path.empty() ? root : root->FindChild(path);
}

void App::ApplyScript() {
    // A tap pressed in frame 10 is released here in frame 11, before that frame's own commands, so
    // a new tap can follow at once.
    if (pendingTapUp_) {
        Input::FeedPointerUp();
        pendingTapUp_ = false;
    }
    // Expects commands ordered by frame, as it stops at the first later one. In frame 5, a list of
    // 5, 3, 8 runs the first, drops the second and leaves the third waiting.
    while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= frame_) {
        const ScriptCommand& c = script_[scriptPos_++];
        if (c.frame < frame_) continue;
        switch (c.kind) {
            case ScriptCommand::Down: Input::FeedPointerDown({c.x, c.y}); break;
            case ScriptCommand::Move: Input::FeedPointerMove({c.x, c.y}); break;
            case ScriptCommand::Up: Input::FeedPointerUp(); break;
            case ScriptCommand::Back: Input::FeedBack(); break;
            case ScriptCommand::Background: QueueBackground(); break;
            case ScriptCommand::Foreground: QueueForeground(); break;
            case ScriptCommand::ClockJump: Clock::Advance(c.seconds); break;
            case ScriptCommand::Quit: quitAfterFrame_ = true; break;
            case ScriptCommand::Settle: SettleRequests(); break;
            // Held back until ApplyScriptOutputs, so the answer shows the state after the frame's
            // updates.
            case ScriptCommand::Query:
            case ScriptCommand::Dump:
            case ScriptCommand::Layout: outputs_.push_back(c); break;
            case ScriptCommand::Tap: {
                GameObject* target = FindScriptPath(c.path);
                Vec2 at;
                // An unset uiCenter hook counts as a miss too; the error is logged and the script
                // goes on.
                if (!target || !uiCenter || !uiCenter(target, at)) {
                    Log::Error("script: tap " + c.path + ": no such UI object");
                    break;
                }
                Input::FeedPointerDown(at);
                pendingTapUp_ = true;
                break;
            }
        }
    }
}

void App::SettleRequests() {
    // Headless frames outrun a real server's answers: a script waits here, in
    // real time, until every request sent so far has completed.
    constexpr auto kLongest = std::chrono::seconds(20);
    // The deadline uses the steady clock, so the script's own clock jumps can't shorten or stretch
    // it.
    const auto until = std::chrono::steady_clock::now() + kLongest;
    Http::Poll();
    while (Http::InFlight() > 0 && std::chrono::steady_clock::now() < until) {
        PlatformSystem::Sleep(2);
        Http::Poll();
    }
    // Running out of time doesn't end the run; the remaining commands still execute.
    if (Http::InFlight() > 0) Log::Error("script: settle: requests still in flight after 20 s");
}

void App::ApplyScriptOutputs() {
    for (const ScriptCommand& c : outputs_) {
        // Without a layout hook the answer is {"layout": null}.
        nlohmann::json j = c.kind == ScriptCommand::Dump     ? StateJson()
                           : c.kind == ScriptCommand::Layout ? nlohmann::json{{"layout", layout ? layout() : nullptr}}
                                                             : QueryJson(c.path);
        // Each answer is one line, flushed at once, so a reading program can take it as it comes.
        std::cout << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    outputs_.clear();
}
