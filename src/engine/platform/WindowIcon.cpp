/*
 * Loads whichever icon sizes exist, gives SDL a single picture and, in builds with X11 support,
 * publishes the whole set as a window property. Both steps read one list of pixels that lives for
 * the length of the call, and the SDL surface only borrows from it.
 */
#include "engine/platform/WindowIcon.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"

namespace {
// Keep these ascending: the fallback choice in SetWindowIcon takes the last loaded entry as the
// largest.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kSdlSize = 64;  // the one picture SDL itself is given

// A square picture, four bytes a pixel in R, G, B, A order, with no padding between rows.
struct IconImage {
    int size = 0;
    std::vector<uint8_t> rgba;
};

std::vector<IconImage> LoadIcons() {
    std::vector<IconImage> icons;
    for (int size : kSizes) {
        std::string path = "Sprites/UI/AppIcon/Icon" + std::to_string(size);
        if (!Assets::Exists(path + ".png")) continue;
        SpritePtr s = Resources::LoadSprite(path);
        // The real size must match the name, because size later serves as width, height and row
        // length.
        if (!s || !s->image || s->image->width != size || s->image->height != size) continue;
        icons.push_back({size, s->image->Pixels()});
        s->image->DropPixels();
    }
    return icons;
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(WHISKBOT_X11)
// _NET_WM_ICON: for each size its width, height and ARGB pixels, each value
// a C long whatever its width.
void SetX11Icons(SDL_Window* window, const std::vector<IconImage>& icons) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query. The x11 fields read below are
    // valid only for the X11 subsystem.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    using Card = unsigned long;
    std::vector<Card> data;
    for (const IconImage& icon : icons) {
        data.push_back(Card(icon.size));
        data.push_back(Card(icon.size));
        for (size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
            const uint8_t* p = &icon.rgba[i];
            // Bytes 10 20 30 FF (hex) become 0xFF102030. A 16-pixel icon adds 2 + 256 = 258 values
            // in all.
            data.push_back(Card(p[3]) << 24 | Card(p[0]) << 16 | Card(p[1]) << 8 | Card(p[2]));
        }
    }
    Display* display = info.info.x11.display;
    Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    XFlush(display);
}
#endif
}  // namespace

bool SetWindowIcon(SDL_Window* window) {
    std::vector<IconImage> icons = LoadIcons();
    if (icons.empty()) {
        Log::Debug("window: no icon picture under Sprites/UI/AppIcon");
        return false;
    }
    const IconImage* pick = &icons.back();
    for (const IconImage& icon : icons)
        if (icon.size == kSdlSize) pick = &icon;
    // The surface uses the list's memory without copying, so icons must outlive it. A 64-pixel
    // picture has rows of 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pick->rgba.data()), pick->size, pick->size, 32, pick->size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("window: cannot make the icon: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
#if defined(SDL_VIDEO_DRIVER_X11) && defined(WHISKBOT_X11)
    // Must follow SDL_SetWindowIcon, which on X11 writes the same property with its one picture
    // and would replace the full set.
    SetX11Icons(window, icons);
#endif
    return true;
}
