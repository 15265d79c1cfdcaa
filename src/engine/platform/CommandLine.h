#pragma once
#include <cstdint>
#include <optional>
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
    bool autoplay = false;  // the game plays itself through the pointer
    bool help = false;      // print the usage and stop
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

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& out);
const char* UsageText();
