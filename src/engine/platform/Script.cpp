#include "engine/platform/Script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
bool ToFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size();
}
}  // namespace

ScriptParse ParseScript(const std::string& text, const std::string& fileName) {
    ScriptParse result;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        result.ok = false;
        result.error = fileName + ":" + std::to_string(lineNo) + ": " + why;
        result.commands.clear();
        return result;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptCommand c;
        auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), c.frame);
        if (ec != std::errc() || p != w[0].data() + w[0].size() || c.frame < 0)
            return fail("expected a frame number, got '" + w[0] + "'");
        if (w.size() < 2) return fail("missing command");
        const std::string& cmd = w[1];
        size_t args = w.size() - 2;
        auto want = [&](size_t n) { return args == n; };
        if (cmd == "down" || cmd == "move") {
            c.kind = cmd == "down" ? ScriptCommand::Down : ScriptCommand::Move;
            if (!want(2) || !ToFloat(w[2], c.x) || !ToFloat(w[3], c.y)) return fail(cmd + " needs X Y");
        } else if (cmd == "up") {
            c.kind = ScriptCommand::Up;
            if (!want(0)) return fail("up takes no arguments");
        } else if (cmd == "tap" || cmd == "query") {
            c.kind = cmd == "tap" ? ScriptCommand::Tap : ScriptCommand::Query;
            if (!want(1)) return fail(cmd + " needs a PATH");
            c.path = w[2];
        } else if (cmd == "key") {
            c.kind = ScriptCommand::Back;
            if (!want(1) || w[2] != "back") return fail("key supports only 'back'");
        } else if (cmd == "background" || cmd == "foreground" || cmd == "dump" || cmd == "layout" ||
                   cmd == "quit") {
            c.kind = cmd == "background"   ? ScriptCommand::Background
                     : cmd == "foreground" ? ScriptCommand::Foreground
                     : cmd == "dump"       ? ScriptCommand::Dump
                     : cmd == "layout"     ? ScriptCommand::Layout
                                           : ScriptCommand::Quit;
            if (!want(0)) return fail(cmd + " takes no arguments");
        } else if (cmd == "clock") {
            c.kind = ScriptCommand::ClockJump;
            if (!want(1) || w[2].empty() || (w[2][0] != '+' && w[2][0] != '-')) return fail("clock needs +S or -S");
            char* end = nullptr;
            c.seconds = std::strtod(w[2].c_str(), &end);
            if (end != w[2].c_str() + w[2].size()) return fail("clock needs +S or -S");
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        result.commands.push_back(std::move(c));
    }
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return result;
}

ScriptParse LoadScript(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        ScriptParse r;
        r.ok = false;
        r.error = path + ": cannot be read";
        return r;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseScript(ss.str(), path);
}
