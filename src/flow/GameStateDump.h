#pragma once
#include <nlohmann/json_fwd.hpp>

// Adds the game's fields to the state dump (App::fillState).
void FillGameState(nlohmann::json& j);
