/*
 * Turns an argument list into AppOptions in one pass from left to right, and builds the usage
 * text. Values are checked as they are read, and the first bad argument ends the pass with its
 * reason in ParseResult. Options are written straight into the caller's object, so after a failure
 * it holds what came before the bad argument.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    // from_chars skips no spaces and takes no leading plus. It stops at the first character that
    // doesn't fit, so the end pointer must be compared too: "12x" yields 12 but stops at the x and
    // is refused.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The whole text is the number: no spaces around it, finite.
bool ParseDouble(const std::string& s, double& out) {
    // from_chars reads "inf" and "nan" as valid doubles, hence the extra test.
    return ParseNumber(s, out) && std::isfinite(out);
}
}  // namespace

bool IsRealScreen(int w, int h) {
    // Both limits matter: 8192 x 8192 passes the side test but has 67,108,864 pixels, above the
    // 33,177,600 of 7680 x 4320.
    return w >= 1 && h >= 1 && w <= kMaxScreenSide && h <= kMaxScreenSide && int64_t(w) * h <= kMaxScreenPixels;
}

std::string UsageText(const std::string& command, const std::vector<std::string>& appSwitches) {
    // Lines the continuation rows up under the first bracket: for a four-letter command that is 7
    // + 4 + 1 = 12 spaces.
    const std::string indent(std::string("usage: ").size() + command.size() + 1, ' ');
    std::string last;
    for (const std::string& s : appSwitches) last += "[" + s + "] ";
    return "usage: " + command + " [--headless] [--frames N] [--fixed-dt S] [--seed N] [--data-dir DIR]\n" +
           indent + "[--config FILE] [--script FILE] [--screenshot FILE] [--dump-state]\n" + indent +
           "[--language CODE] [--screen WxH] [--now \"YYYY-MM-DD HH:MM:SS\"]\n" + indent + last + "[--help]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& o,
                             const std::vector<std::string>& appSwitches) {
    auto fail = [](std::string why) { return ParseResult{false, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value isn't read again as an option. It takes
        // whatever comes next: "--frames -5" hands over "-5", which the range check then refuses.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump-state") {
            o.dumpState = true;
        } else if (std::find(appSwitches.begin(), appSwitches.end(), a) != appSwitches.end()) {
            o.switches.insert(a);
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a count");
        } else if (a == "--fixed-dt") {
            // Zero is refused here because in AppOptions it stands for real frame time.
            if (!value(v) || !ParseDouble(v, o.fixedDt) || !(o.fixedDt > 0 && o.fixedDt <= 1))
                return fail("--fixed-dt needs seconds in (0, 1]");
        } else if (a == "--seed") {
            // Parsed into a local, so o.seed stays unset when the text is no number. Being
            // unsigned, it refuses a minus sign.
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a number");
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--config") {
            if (!value(o.configFile) || o.configFile.empty()) return fail("--config needs a file");
        } else if (a == "--script") {
            if (!value(o.scriptFile) || o.scriptFile.empty()) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return fail("--screenshot needs a file");
        } else if (a == "--language") {
            if (!value(o.language) || o.language.empty()) return fail("--language needs a code");
        } else if (a == "--screen") {
            if (!value(v)) return fail("--screen needs WxH");
            // Splits at the first x; in "1080x1920x2" the second part is "1920x2", which
            // ParseNumber refuses.
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.screenW) ||
                !ParseNumber(v.substr(x + 1), o.screenH) || !IsRealScreen(o.screenW, o.screenH))
                return fail("--screen needs WxH, for example 1080x1920: each side 1 to " +
                            std::to_string(kMaxScreenSide) + ", at most an 8K screen's pixels (7680x4320)");
        } else if (a == "--now") {
            double t = 0;
            if (!value(v) || !Clock::Parse(v, t))
                return fail("--now needs \"YYYY-MM-DD HH:MM:SS\" with a year from 1970 to 9999");
            o.now = t;
        } else {
            // Names must match exactly, so "--frames=10" ends here: a value has to be an argument
            // of its own.
            return fail("unknown argument: " + a);
        }
    }
    return {};
}
