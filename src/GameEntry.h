#pragma once
#include "engine/platform/App.h"

// Sets the game's hooks on app and returns the builder of the game scene.
Scene::Builder SetUpGame(App& app);
