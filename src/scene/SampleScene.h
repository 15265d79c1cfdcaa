#pragma once
#include "engine/Scene.h"

// A small self-contained scene for ./play until the game scene exists: a
// sprite, a rope, sparks, a Chinese/English label and a button that counts
// clicks. Script paths are relative to its root "GameView":
// "Canvas/Title", "Canvas/Button", "Canvas/Clicks".
void BuildSampleScene(Scene& scene);
