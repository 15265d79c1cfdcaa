#pragma once
#include <nlohmann/json_fwd.hpp>

class GameServices;

// Adds the game's fields to the state dump (App::fillState).
void FillGameState(GameServices& services, nlohmann::json& j);
