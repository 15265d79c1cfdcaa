#pragma once
#include "engine/platform/App.h"

// The game as the engine is told of it: names, data folder, script root,
// the game's own switches.
AppInfo GameInfo();

// Sets the game's hooks on app and returns the builder of the game scene.
Scene::Builder SetUpGame(App& app);
