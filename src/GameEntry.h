#pragma once
#include "engine/platform/App.h"

// The game as the engine is told of it: names, data folder, script root,
// the game's own switches.
AppInfo GameInfo();

class GameServices;

// Sets the game's hooks on app and returns the builder of the game scene,
// whose components are handed services. Both must outlive the app's runs.
Scene::Builder SetUpGame(App& app, GameServices& services);
