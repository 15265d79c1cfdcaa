#pragma once
// The real game scene in a headless app over a scratch folder, seeded, in the
// menu after its first frames. Nothing is drawn unless asked: then the
// software renderer draws into memory, or, windowed, the app draws into a
// window of SDL's video driver (the environment's) and presents every frame.
#include <filesystem>
#include <string>

#include "BenchKit.h"
#include "GameEntry.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Platform.h"
#include "flow/GameControll.h"
#include "services/GameServices.h"

constexpr double kFrame = 1.0 / 60;

struct BenchGame {
    std::string dir = TempDir();
    App app;
    std::unique_ptr<GameServices> services;  // goes before the app
    GameControll* ctr = nullptr;

    explicit BenchGame(bool draws = false, bool windowed = false) {
        Log::SetEcho(false);
        AppOptions o;
        o.headless = !windowed;
        if (windowed) o.fixedDt = kFrame;
        o.dataDir = dir;
        o.seed = 7;
        app.Configure(o);
        if (draws || windowed) app.SetPlatform(CreatePlatform(o));
        GameControll::already1stLoad = true;
        GameControll::needRestartStatic = false;
        services = std::make_unique<GameServices>(app);
        app.scene().Load(SetUpGame(app, *services));
        Frames(2);
        ctr = GameControll::Instance();
    }
    ~BenchGame() {
        app.scene().DestroyAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Log::SetEcho(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(kFrame);
    }
};
