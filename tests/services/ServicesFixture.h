#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "LoopbackServers.h"
#include "engine/EngineFixture.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/java/JavaBridge.h"
#include "services/GameServices.h"
#include "services/LoginManager.h"
#include "services/Updater.h"

// A headless app whose config points the services at base, and the game's
// services for it. Frames are run by hand; RunUntil keeps running them (real
// time passing between them) until a condition holds or the wall-clock bound
// is spent.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    void TearDown() override {
        services.reset();
        Http::DefaultLimits() = Http::Limits{};
        Log::SetEcho(true);
    }

    // Configures the app and makes its services; extra members are merged
    // into the config file.
    void Configure(const std::string& base, nlohmann::json extra = nlohmann::json::object()) {
        ConfigureApp(app, dir, base, std::move(extra));
        services = std::make_unique<GameServices>(app);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) { return RunAppUntil(app, done, seconds); }

    // The same for an app of a test's own (one per case of a table).
    static void ConfigureApp(App& a, const TempDir& folder, const std::string& base,
                             nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json c = {{"apiBaseUrl", base}, {"rankBaseUrl", base}};
        c.update(extra);
        std::ofstream(folder / "config.json") << c.dump();
        AppOptions o;
        o.headless = true;
        o.dataDir = folder.path.string();
        o.seed = 1;
        o.configFile = folder / "config.json";
        ASSERT_EQ(a.Configure(o), 0);
        a.SetPlatform(CreatePlatform(o));
    }
    static bool RunAppUntil(App& a, const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            a.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Every request of these services has completed.
    static bool AllDone(GameServices& s) {
        nlohmann::json r = s.requests().DumpState();
        return !r.empty() && std::all_of(r.begin(), r.end(), [](const nlohmann::json& e) { return e["done"].get<bool>(); });
    }
    bool AllDone() { return AllDone(*services); }
    bool DebugHas(const std::string& part) const {
        for (const std::string& l : Log::DebugLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Error lines other than the inert statistics SDK's.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const std::string& l : Log::ErrorLines())
            if (l != "Current platform not implemented！") out.push_back(l);
        return out;
    }

    TempDir dir;
    App app;
    std::unique_ptr<GameServices> services;  // goes before the app
};
