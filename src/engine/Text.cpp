/*
 * Draws and measures UI text through the GfxDevice and finds a default font file. The font path,
 * cache switch and raster count are shared by all texts. The path is looked up on first request
 * and kept until SetDefaultFontPath changes it.
 */
#include "engine/Text.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/GfxDevice.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace {
std::string g_fontPath;
bool g_resolved = false;
bool g_cache = true;
long g_rasters = 0;

bool IsFile(const std::string& p) {
    // With an error code, a path that can't be examined counts as no file instead of throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::string AskFontconfig() {
#if defined(__ANDROID__)
    return {};
#else
    std::string out;
    // fc-match prints its closest match even if this family is absent. The format adds no newline,
    // so the output is usable as a path.
    if (FILE* f = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
        pclose(f);
    }
    return out;
#endif
}

std::string Resolve() {
    // The environment variable comes first, but is passed over if it names no file.
    if (const char* env = std::getenv("WHISKBOT_FONT"); env && IsFile(env)) return env;
    std::string fc = AskFontconfig();
    if (IsFile(fc)) return fc;
    for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (IsFile(p)) return p;
    Log::Error("no font found: set WHISKBOT_FONT or install fonts-wqy-microhei");
    return {};
}
}  // namespace

void Text::SetDefaultFontPath(const std::string& path) {
    g_fontPath = path;
    // An empty path makes the next DefaultFontPath call search again.
    g_resolved = !path.empty();
}
std::string Text::DefaultFontPath() {
    if (!g_resolved) {
        g_fontPath = Resolve();
        // Set even when nothing was found, so the search and its error don't repeat on each call.
        g_resolved = true;
    }
    return g_fontPath;
}
void Text::SetCacheEnabled(bool on) { g_cache = on; }
bool Text::cacheEnabled() { return g_cache; }
long Text::rasterCount() { return g_rasters; }
void Text::CountRaster() { ++g_rasters; }

void Text::DrawUi(GfxDevice& dev, const Affine2& toScreen, const Rect& r, float alpha) {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    if (shadowColor.a > 0) {
        Color s = shadowColor;
        // The shadow fades with the text: 0.5 under text at 0.5 gives 0.25. It is drawn first to
        // lie beneath.
        s.a *= c.a;
        dev.DrawText(this, text, fontPath, fontSize, alignment, wrap, r.size(),
                     toScreen * Affine2::Translate(r.min() + shadowOffset), s);
    }
    dev.DrawText(this, text, fontPath, fontSize, alignment, wrap, r.size(), toScreen * Affine2::Translate(r.min()), c);
}

Vec2 Text::preferredSize() const {
    GfxDevice* dev = GfxDevice::Last();
    if (!dev) return {0, 0};
    float width = 0;
    if (auto* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr) width = rt->rect().width;
    // Wraps only at a known positive width; otherwise the text is measured unwrapped.
    return dev->MeasureText(text, fontPath, fontSize, wrap && width > 0, width);
}
