#pragma once
#include <string>
#include <vector>

#include "ServerStore.h"

// The rank web page: the top 100 and the player's own place, in English or
// Chinese, every value HTML-escaped, laid out for a phone.
namespace RankPage {
std::string Escape(const std::string& text);
std::string Render(const std::vector<ServerStore::RankRow>& top, const ServerStore::Place& own, const std::string& ownUid,
                   bool chinese);
}  // namespace RankPage
