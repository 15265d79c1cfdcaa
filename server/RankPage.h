#pragma once
#include <string>
#include <vector>

#include "RankView.h"

// The rank web page: the top 100 (the first three on a podium) and the
// player's own place, pinned to the bottom of the screen while it scrolls by;
// below the top it follows the list with the players around it. English or
// Chinese; every player shown with a look and a friendly name drawn from the
// open id (PlayerLooks), every value HTML-escaped. No script; the pictures
// are ArtPath's files.
namespace RankPage {
std::string Escape(const std::string& text);
std::string Render(const RankView& view, bool chinese);
// The page's style sheet.
const char* Style();
// The asset file (relative to the game's assets folder) behind a picture
// the page links under art/ ("logo.png", "logo-cn.png", "skin/0.png" to
// "skin/15.png"); empty for any other name.
std::string ArtPath(const std::string& name);
// Every name ArtPath knows.
std::vector<std::string> ArtNames();
}  // namespace RankPage
