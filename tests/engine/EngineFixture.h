#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/core/Log.h"

// The error log without the inert statistics SDK's lines, which a game with
// the online services on writes by design.
inline std::vector<std::string> ErrorsBesidesInertSdk() {
    std::vector<std::string> out;
    for (const std::string& l : Log::ErrorLines())
        if (l != "Current platform not implemented！") out.push_back(l);
    return out;
}

// A temp folder removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char tmpl[] = "/tmp/whiskbot-test-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// A headless app with a fresh data folder; frames are driven by hand.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        AppOptions o;
        o.headless = true;
        o.dataDir = dir.path.string();
        o.seed = 1;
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
