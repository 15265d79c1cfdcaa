#include "RankPage.h"

namespace RankPage {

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

namespace {
struct Texts {
    const char *lang, *title, *place, *player, *best, *yours, *yourBest, *noScore, *empty, *visitor, *around;
};
constexpr Texts kEnglish{"en",         "Whiskbot top 100",       "Place",          "Player",
                         "Best floor", "Your place",             "your best",      "You have no score yet.",
                         "No scores yet.", "Visitor",            "Around you"};
constexpr Texts kChinese{"zh-CN", "Whiskbot 排行榜", "名次",          "玩家",   "最高楼层", "你的名次",
                         "最高",  "你还没有成绩。",  "还没有成绩。", "游客",   "你的附近"};

std::string Name(const Texts& t, const std::string& uid) { return std::string(t.visitor) + " " + uid.substr(0, 6); }

std::string Table(const Texts& t, const std::vector<store::RankRow>& rows, const std::string& ownUid) {
    std::string h = "<table><tr><th class=\"n\">" + Escape(t.place) + "</th><th>" + Escape(t.player) +
                    "</th><th class=\"n\">" + Escape(t.best) + "</th></tr>\n";
    for (const store::RankRow& row : rows) {
        bool me = !ownUid.empty() && row.uid == ownUid;
        h += me ? "<tr class=\"me\">" : "<tr>";
        h += "<td class=\"n\">" + std::to_string(row.place) + "</td><td>" + Escape(Name(t, row.uid)) +
             "</td><td class=\"n\">" + std::to_string(row.best) + "</td></tr>\n";
    }
    return h + "</table>\n";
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
    h += "</title><style>"
         "body{font-family:sans-serif;margin:0;padding:1em;background:#33296b;color:#fff5e0}"
         "h1{font-size:1.5em;text-align:center}"
         ".own{background:#ff9433;color:#33296b;border-radius:.6em;padding:.8em;margin:0 0 1em;font-size:1.1em;"
         "text-align:center}"
         "table{width:100%;border-collapse:collapse;font-size:1.05em}"
         "th,td{padding:.5em .3em;text-align:left;border-bottom:1px solid #5c4c99}"
         "td.n,th.n{text-align:right}tr.me{background:#5c4c99;font-weight:bold}"
         "</style></head><body>\n<h1>";
    h += Escape(t.title);
    h += "</h1>\n<p class=\"own\">";
    if (own.place > 0)
        h += Escape(t.yours) + ": " + std::to_string(own.place) + " (" + Escape(t.yourBest) + " " +
             std::to_string(own.best) + ")";
    else
        h += Escape(t.noScore);
    h += "</p>\n";
    if (own.place > int64_t(top.size())) {
        std::vector<store::RankRow> around = view.above;
        around.push_back({own.place, own.uid, own.best, own.uploads});
        around.insert(around.end(), view.below.begin(), view.below.end());
        h += "<h2>" + Escape(t.around) + "</h2>\n" + Table(t, around, ownUid);
    }
    if (top.empty())
        h += "<p>" + Escape(t.empty) + "</p>\n";
    else
        h += Table(t, top, ownUid);
    h += "</body></html>\n";
    return h;
}
}  // namespace RankPage
