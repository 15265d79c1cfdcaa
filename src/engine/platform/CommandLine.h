#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;  // -1: run until quit
    double fixedDt = 0;   // 0: real frame time (1/60 when headless)
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string configFile;
    std::string scriptFile;
    std::string screenshotFile;
    bool dumpState = false;
    std::string language;  // empty: the system's
    int screenW = 0, screenH = 0;  // 0: the window's or 1080 x 1920
    std::optional<double> now;
    std::set<std::string> switches;  // the app's own switches that were given
    bool help = false;               // print the usage and stop

    bool Has(const std::string& appSwitch) const { return switches.count(appSwitch) != 0; }
};

struct ParseResult {
    bool ok = true;
    std::string error;  // for the usage message
};

// --screen is a screen a device can have: each side 1..kMaxScreenSide, the
// area at most an 8K display's.
inline constexpr int kMaxScreenSide = 8192;
inline constexpr int64_t kMaxScreenPixels = int64_t(7680) * 4320;
bool IsRealScreen(int w, int h);

// appSwitches: the app's own switches (AppInfo::switches), taken besides the
// engine's and listed in the usage before --help.
ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& out,
                             const std::vector<std::string>& appSwitches = {});
std::string UsageText(const std::string& command, const std::vector<std::string>& appSwitches = {});
