#pragma once
#include <string>
#include <vector>

#include "RankView.h"

// The rank web page: the top 100 and the player's own place (with the players
// around it when it is below the top), in English or Chinese, every value
// HTML-escaped, laid out for a phone.
namespace RankPage {
std::string Escape(const std::string& text);
std::string Render(const RankView& view, bool chinese);
}  // namespace RankPage
