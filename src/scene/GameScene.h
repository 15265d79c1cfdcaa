#pragma once

class Scene;

// Builds the one game scene: camera, background, sound, the controller with
// its saved data and five screen states, and the view with every panel.
void BuildGameScene(Scene& scene);
