#pragma once
#include <string>
#include <vector>

#include "ServerStore.h"

// The rank web page: the top 100 (the first three on a podium) and the
// player's own place, pinned to the bottom of the screen while it scrolls by
// or when it lies below the top 100, in English or Chinese; every player
// shown with a look and a friendly name drawn from the open id (PlayerLooks).
// No script; pictures come from ArtPath's files.
namespace RankPage {
std::string Escape(const std::string& text);
std::string Render(const std::vector<ServerStore::RankRow>& top, const ServerStore::Place& own, const std::string& ownUid,
                   bool chinese);
// The page's style sheet.
const char* Style();
// The asset file (relative to the game's assets folder) behind a picture
// the page links under art/ ("logo.png", "logo-cn.png", "skin/0.png" to
// "skin/15.png"); empty for any other name.
std::string ArtPath(const std::string& name);
}  // namespace RankPage
