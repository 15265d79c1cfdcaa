#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/core/Log.h"
#include "TempDir.h"

// The error log without the inert statistics SDK's lines, which a game with
// the online services on writes by design.
inline std::vector<std::string> ErrorsBesidesInertSdk() {
    std::vector<std::string> out;
    for (const std::string& l : Log::ErrorLines())
        if (l != "Current platform not implemented！") out.push_back(l);
    return out;
}

// A headless app with a fresh data folder; frames are driven by hand.
// Fixtures that need other options override SetUp and call StartApp.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override { StartApp(); }
    // Configures the app headless over the fresh folder, with seed 1 unless
    // the options name one; the log is quiet and empty.
    void StartApp(AppOptions o = {}) {
        Log::SetEcho(false);
        Log::ClearCaptured();
        o.headless = true;
        o.dataDir = dir.str();
        if (!o.seed) o.seed = 1;
        ASSERT_EQ(app.Configure(o), 0);
    }
    void TearDown() override { Log::SetEcho(true); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) app.RunFrame(dt);
    }
    Scene& scene() { return app.scene(); }

    TempDir dir;
    App app;
};
