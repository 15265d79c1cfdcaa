#pragma once

class GameServices;
class Scene;

// Builds the one game scene: camera, background, sound, the controller with
// its saved data and five screen states, and the view with every panel. The
// controller is handed the game's services.
void BuildGameScene(Scene& scene, GameServices& services);
