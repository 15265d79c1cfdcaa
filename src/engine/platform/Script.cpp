/*
 * Turns the text of an input script into a list of commands sorted by frame, and checks ahead of a
 * run that its clock jumps stay in range. LoadScript reads the file and hands the text to
 * ParseScript, which stops at the first bad line. CheckClockJumps adds the jumps up in list order,
 * so it needs the sorted list that ParseScript returns.
 */
#include "engine/platform/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/platform/TextFile.h"

namespace {
// The whole word is a finite number.
template <class T>
bool ToNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // isfinite refuses "inf" and "nan", which from_chars accepts.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

ScriptParse ParseScript(const std::string& text, const std::string& fileName) {
    ScriptParse result;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Reads lineNo by reference, so the message names the line being parsed. The commands gathered
    // so far are dropped: a failed script yields none.
    auto fail = [&](const std::string& why) {
        result.ok = false;
        result.error = fileName + ":" + std::to_string(lineNo) + ": " + why;
        result.commands.clear();
        return result;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The cut is made at the first # even inside a word, so a PATH can't contain one. Blank
        // and comment lines have already been counted, which keeps error lines true to the file.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), c.frame);
        // "1.5" stops at the dot and "-1" parses but is negative; both are refused.
        if (ec != std::errc() || p != w[0].data() + w[0].size() || c.frame < 0)
            return fail("expected a frame number, got '" + w[0] + "'");
        if (w.size() < 2) return fail("missing command");
        const std::string& cmd = w[1];
        size_t args = w.size() - 2;
        auto want = [&](size_t n) { return args == n; };
        if (cmd == "down" || cmd == "move") {
            c.kind = cmd == "down" ? ScriptCommand::Down : ScriptCommand::Move;
            // The count test must come first: it is what makes w[2] and w[3] exist.
            if (!want(2) || !ToNumber(w[2], c.x) || !ToNumber(w[3], c.y)) return fail(cmd + " needs X Y");
        } else if (cmd == "up") {
            c.kind = ScriptCommand::Up;
            if (!want(0)) return fail("up takes no arguments");
        } else if (cmd == "tap" || cmd == "query") {
            c.kind = cmd == "tap" ? ScriptCommand::Tap : ScriptCommand::Query;
            if (!want(1)) return fail(cmd + " needs a PATH");
            // Words split at whitespace, so a PATH with a space in it counts as two arguments and
            // is refused above.
            c.path = w[2];
        } else if (cmd == "key") {
            c.kind = ScriptCommand::Back;
            if (!want(1) || w[2] != "back") return fail("key supports only 'back'");
        } else if (cmd == "background" || cmd == "foreground" || cmd == "dump" || cmd == "layout" ||
                   cmd == "settle" || cmd == "quit") {
            c.kind = cmd == "background"   ? ScriptCommand::Background
                     : cmd == "foreground" ? ScriptCommand::Foreground
                     : cmd == "dump"       ? ScriptCommand::Dump
                     : cmd == "layout"     ? ScriptCommand::Layout
                     : cmd == "settle"     ? ScriptCommand::Settle
                                           : ScriptCommand::Quit;
            if (!want(0)) return fail(cmd + " takes no arguments");
        } else if (cmd == "clock") {
            c.kind = ScriptCommand::ClockJump;
            // The sign is required and is taken off before parsing, since from_chars refuses a
            // plus. A second sign is refused here because "--5" would otherwise parse as -5 and be
            // negated to +5.
            if (!want(1) || w[2].size() < 2 || (w[2][0] != '+' && w[2][0] != '-') || w[2][1] == '-' ||
                w[2][1] == '+')
                return fail("clock needs +S or -S");
            if (!ToNumber(std::string_view(w[2]).substr(1), c.seconds))
                return fail("clock needs a finite number of seconds, got '" + w[2] + "'");
            if (w[2][0] == '-') c.seconds = -c.seconds;
            // A jump longer than the clock's whole span can't fit from any start, so it fails
            // without knowing the start time. Shorter ones are left to CheckClockJumps.
            if (std::fabs(c.seconds) > Clock::MaxSeconds() - Clock::MinSeconds())
                return fail("clock " + w[2] + " leaves the years 1970 to 9999");
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        result.commands.push_back(std::move(c));
    }
    // Lines may come in any frame order. The stable sort keeps commands of the same frame in file
    // order, so a "down" written before an "up" on frame 10 still comes first.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return result;
}

ScriptParse LoadScript(const std::string& path) {
    std::string text;
    ScriptParse failed;
    // ReadTextFile puts its reason straight into failed.error, leaving just the ok flag to clear.
    if (ReadTextFile(path, text, failed.error)) return ParseScript(text, path);
    failed.ok = false;
    return failed;
}

std::string CheckClockJumps(const std::vector<ScriptCommand>& commands, const std::string& fileName, double start,
                            double frameSeconds) {
    double jumped = 0;
    for (const ScriptCommand& c : commands) {
        if (c.kind != ScriptCommand::ClockJump) continue;
        // Jumps accumulate, and the frames up to and including the jump's own are added. With
        // start 1000, 0.5 s a frame and +60 on frame 9, the clock is checked at 1000 + 60 + 10 *
        // 0.5 = 1065.
        jumped += c.seconds;
        // In doubles: the frame after INT64_MAX has no int64.
        const double at = start + jumped + (double(c.frame) + 1.0) * frameSeconds;
        if (!Clock::InRange(at))
            return fileName + ":" + std::to_string(c.line) + ": clock jump to " +
                   (at < Clock::MinSeconds() ? "before 1970" : "after 9999") + ", outside the clock's years";
    }
    return {};
}
