/*
 * Builds the rank page as one string of HTML and maps the picture names it links to asset files.
 * Render writes the head, the player's own line, the podium and then the list, taking each
 * player's picture and name from LookOf. The open id serves only for that and for spotting the
 * player's own row, and is never written out. No state is kept between calls, so a page depends
 * only on the view, the language and the style sheet.
 */
#include "RankPage.h"

#include "PlayerLooks.h"

namespace RankPage {

// Covers both quote signs too, so the result fits inside an attribute as well as in text. Working
// byte by byte leaves UTF-8 intact, as all bytes of its longer characters lie above the ASCII
// range.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string ArtPath(const std::string& name) {
    if (name == "logo.png") return "Sprites/UI/Logo.png";
    if (name == "logo-cn.png") return "Sprites/UI/LogoCN.png";
    const std::string skin = "skin/";
    // The shortest name let through has ten characters, as "skin/0.png" does, so the subtraction
    // for id cannot wrap below zero.
    if (name.size() < skin.size() + 5 || name.compare(0, skin.size(), skin) != 0) return {};
    const std::string id = name.substr(skin.size(), name.size() - skin.size() - 4);
    // The digit and length checks come before stoi, so it cannot throw. "skin/7.png" gives 7;
    // "skin/07.png" and "skin/16.png" are refused, so each picture has one name and only digits
    // reach the path.
    if (name.compare(name.size() - 4, 4, ".png") != 0 || id.empty() || id.size() > 2 ||
        id.find_first_not_of("0123456789") != std::string::npos || (id.size() == 2 && id[0] == '0') ||
        std::stoi(id) > 15)
        return {};
    return "Sprites/Skins/" + id + ".png";
}

// Sixteen skins, matching LookOf's range and the limit of 15 in ArtPath; all three must change
// together.
std::vector<std::string> ArtNames() {
    std::vector<std::string> names = {"logo.png", "logo-cn.png"};
    for (int i = 0; i < 16; ++i) names.push_back("skin/" + std::to_string(i) + ".png");
    return names;
}

namespace {
// Filled by position and all of one type, so two texts swapped in a table below still compile.
struct Texts {
    const char *lang, *title, *heading, *logo, *logoAlt, *place, *player, *best, *yours, *yourBest, *noScore, *empty;
};
constexpr Texts kEnglish{"en",        "Whiskbot top 100", "Top 100",   "art/logo.png", "Whiskbot",
                         "Place",     "Player",           "Best floor", "Your place",  "your best",
                         "You have no score yet.", "No scores yet."};
constexpr Texts kChinese{"zh-CN", "猫须机器人 排行榜", "排行榜",   "art/logo-cn.png", "猫须机器人", "名次",
                         "玩家",  "最高楼层",          "你的名次", "最高",            "你还没有成绩。", "还没有成绩。"};

std::string Avatar(const PlayerLook& look, int size) {
    const std::string s = std::to_string(size);
    return "<img src=\"art/skin/" + std::to_string(look.skin) + ".png\" width=\"" + s + "\" height=\"" + s +
           "\" alt=\"" + Escape(look.character) + "\">";
}

// A visitor without an id matches no row, even one whose uid is empty.
bool IsMe(const store::RankRow& row, const std::string& ownUid) { return !ownUid.empty() && row.uid == ownUid; }

// One list row: place, look, name, best floor.
std::string Row(const store::RankRow& row, bool me, bool chinese) {
    const PlayerLook look = LookOf(row.uid, chinese);
    std::string h = me ? "<li class=\"me\">" : "<li>";
    h += "<span class=\"rank\">" + std::to_string(row.place) + "</span>" + Avatar(look, 46) +
         "<span class=\"name\">" + Escape(look.name) + "</span><span class=\"best\">" + std::to_string(row.best) +
         "</span></li>\n";
    return h;
}

// The first three, the winner in the middle.
std::string Podium(const std::vector<store::RankRow>& top, const std::string& ownUid, bool chinese) {
    std::string h = "<ol class=\"podium\">\n";
    for (size_t i = 0; i < top.size() && i < 3; ++i) {
        const PlayerLook look = LookOf(top[i].uid, chinese);
        const bool me = IsMe(top[i], ownUid);
        h += "<li class=\"p" + std::to_string(i + 1) + (me ? " me" : "") + "\"><span class=\"medal\">" +
             std::to_string(i + 1) + "</span>" + Avatar(look, i == 0 ? 84 : 64) + "<span class=\"name\">" +
             Escape(look.name) + "</span><span class=\"best\">" + std::to_string(top[i].best) + "</span></li>\n";
    }
    return h + "</ol>\n";
}
}  // namespace

std::string Render(const RankView& view, bool chinese) {
    const Texts& t = chinese ? kChinese : kEnglish;
    const std::vector<store::RankRow>& top = view.top;
    const store::Place& own = view.own;
    const std::string& ownUid = own.uid;
    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"";
    h += t.lang;
    h += "\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>";
    h += Escape(t.title);
    h += "</title><style>";
    // Not escaped: entities are not decoded inside a style element, so escaping would break the
    // quoted font names.
    h += Style();
    h += "</style></head><body><div class=\"wrap\">\n<header><img class=\"logo\" src=\"";
    h += t.logo;
    h += "\" width=\"1000\" height=\"520\" alt=\"" + Escape(t.logoAlt) + "\"><h1>" + Escape(t.heading) +
         "</h1></header>\n<p class=\"own\">";
    // Chinese takes its own full-width colon and brackets.
    if (own.place > 0)
        h += Escape(t.yours) + (chinese ? "：" : ": ") + std::to_string(own.place) + (chinese ? "（" : " (") +
             Escape(t.yourBest) + " " + std::to_string(own.best) + (chinese ? "）" : ")");
    else
        h += Escape(t.noScore);
    h += "</p>\n";
    if (top.empty()) {
        h += "<p class=\"empty\">" + Escape(t.empty) + "</p>\n";
    } else {
        h += Podium(top, ownUid, chinese);
        std::string rows;
        for (size_t i = 3; i < top.size(); ++i) rows += Row(top[i], IsMe(top[i], ownUid), chinese);
        // Below the top: the players around the player's own place, which is
        // pinned like a listed one.
        if (own.place > int64_t(top.size()) && !ownUid.empty()) {
            // With 100 players listed, place 40 was already marked in the loop above, while place
            // 250 gets the gap, the rows above it, its own row and the rows below.
            rows += "<li class=\"gap\">&#8942;</li>\n";
            for (const store::RankRow& r : view.above) rows += Row(r, false, chinese);
            rows += Row({own.place, own.uid, own.best, own.uploads}, true, chinese);
            for (const store::RankRow& r : view.below) rows += Row(r, false, chinese);
        }
        // Three players or fewer, with no own row to add, fill only the podium; the headings are
        // then left out too.
        if (!rows.empty()) {
            h += "<div class=\"heads\"><span class=\"rank\">" + Escape(t.place) + "</span><span class=\"who\">" +
                 Escape(t.player) + "</span><span>" + Escape(t.best) + "</span></div>\n<ol class=\"list\">\n" + rows +
                 "</ol>\n";
        }
    }
    h += "</div></body></html>\n";
    return h;
}
}  // namespace RankPage
