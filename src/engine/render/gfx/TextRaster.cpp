/*
 * Keeps the process-wide default font path, a cache switch and a raster counter. The path is
 * searched for on the first DefaultFontPath call and then remembered; FindDefaultFontAhead can
 * start the slow fontconfig query earlier, and Resolve collects its answer. The state is plain
 * globals without a lock.
 */
#include "engine/render/gfx/TextRaster.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <system_error>

#include "engine/core/Log.h"

namespace {
std::string g_fontPath;
bool g_resolved = false;
bool g_cache = true;
long g_rasters = 0;
std::future<std::string> g_asked;  // fontconfig's answer, asked ahead

bool IsFile(const std::string& p) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::string AskFontconfig() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    return {};
#else
    std::string out;
    // The format has no trailing newline, so the output is usable as a path unchanged.
    if (FILE* f = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
        pclose(f);
    }
    return out;
#endif
}

std::string Resolve() {
    if (const char* env = std::getenv("WHISKBOT_FONT"); env && IsFile(env)) return env;
#ifdef __EMSCRIPTEN__
    // The page preloads the app's own cut of its font here.
    if (IsFile("/fonts/default.ttf")) return "/fonts/default.ttf";
#endif
    // get() waits for a query still running and leaves g_asked invalid, so a later search asks
    // afresh.
    std::string fc = g_asked.valid() ? g_asked.get() : AskFontconfig();
    if (IsFile(fc)) return fc;
    for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (IsFile(p)) return p;
    Log::Error("no font found: set WHISKBOT_FONT or install fonts-wqy-microhei");
    return {};
}
}  // namespace

namespace TextRaster {

void SetDefaultFontPath(const std::string& path) {
    g_fontPath = path;
    // An empty path makes the next DefaultFontPath call search again.
    g_resolved = !path.empty();
}
void FindDefaultFontAhead() {
#ifdef __EMSCRIPTEN__
    // No threads in the page (and no fontconfig to ask).
    return;
#endif
    if (g_resolved || g_asked.valid()) return;
    // Resolve would return this file before reading g_asked.
    if (const char* env = std::getenv("WHISKBOT_FONT"); env && IsFile(env)) return;
    try {
        g_asked = std::async(std::launch::async, AskFontconfig);
    } catch (const std::system_error&) {
        // No thread to spare: the first label asks, as it would have anyway.
    }
}
std::string DefaultFontPath() {
    if (!g_resolved) {
        g_fontPath = Resolve();
        // Set even when nothing was found, so a failed search is not repeated on each call.
        g_resolved = true;
    }
    return g_fontPath;
}
void SetCacheEnabled(bool on) { g_cache = on; }
bool cacheEnabled() { return g_cache; }
long rasterCount() { return g_rasters; }
void CountRaster() { ++g_rasters; }

}  // namespace TextRaster
