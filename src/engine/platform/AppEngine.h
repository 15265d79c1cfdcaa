#pragma once
#include "engine/assets/AssetStore.h"
#include "engine/core/AppInstance.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Screen.h"
#include "engine/render/images/PictureCache.h"

// The engine state one App owns: its screen, its routines, its asset files and
// the pictures and sounds loaded from them. From the App's construction to its
// destruction these are the ones the engine's static calls (Screen, StartRoutine,
// Assets, Resources) read, so a second App in one process starts fresh.
struct AppEngine {
    ScreenMetrics screen;
    RoutineScheduler routines;
    AssetStore assets;
    PictureCache pictures;

    // Frees what the app started and loaded, while the platform and the
    // mixer are still there: the routines' frames first (they may hold
    // pictures and clips), then the pictures, then the clips (halting their
    // voices).
    void Release() {
        routines.Clear();
        pictures.Clear();
        assets.Clear();
    }

private:
    AppInstance<ScreenMetrics>::Scope screenScope_{screen};
    AppInstance<RoutineScheduler>::Scope routinesScope_{routines};
    AppInstance<AssetStore>::Scope assetsScope_{assets};
    AppInstance<PictureCache>::Scope picturesScope_{pictures};
};
