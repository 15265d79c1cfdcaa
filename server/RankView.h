#pragma once
#include <vector>

#include "Storage.h"

// What the rank page shows: the top of the board and, for a player with a
// score, their own place with the players just above and below.
struct RankView {
    std::vector<store::RankRow> top;
    store::Place own;  // own.known false for an unknown or absent player
    std::vector<store::RankRow> above, below;
};
