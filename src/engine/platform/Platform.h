#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/FramePacing.h"

class App;
class Scene;
struct AppOptions;

// What a window or a headless renderer provides to the frame loop.
class Platform {
public:
    virtual ~Platform() = default;
    // Reads OS events into Input and App (background, foreground, quit).
    virtual void PollEvents(App&) {}
    // Draws the frame; capture set: the frame is also kept for Capture. The
    // app does not call it while in the background unless capturing.
    virtual void RenderFrame(Scene&, bool capture) = 0;
    // Frames shown in the window so far (a frame equal to the one shown is not
    // shown again).
    virtual int64_t framesPresented() const { return 0; }
    // Writes the last captured frame as PNG.
    virtual bool SaveCapture(const std::string& /*path*/) { return false; }
    // Waits out the rest of a frame of pace.period seconds that began at
    // frameStartReal (desktop only), sooner on an OS event if pace asks.
    virtual void Pace(double /*frameStartReal*/, const FramePace& /*pace*/) {}
    // Pixel size of the screen or window; 0 x 0 when unknown.
    virtual Vec2 ScreenPixels() const { return {0, 0}; }
    virtual void OpenURL(const std::string&) {}
    // Hands a file the game saved for the player to the platform: in a
    // browser it becomes a download; a desktop leaves it where it is.
    virtual void HandOver(const std::string& /*path*/) {}
    // The window's title (the game's name in the player's language).
    virtual void SetTitle(const std::string&) {}
};

// What the app asks of the operating system beside the window, before one
// opens too (SdlSystem.cpp).
namespace PlatformSystem {
// The per-user folder for the app's data, made when missing; "" when the
// system names none.
std::string UserDataFolder(const std::string& maker, const std::string& app);
// Blocks the calling thread for ms milliseconds.
void Sleep(int ms);
}  // namespace PlatformSystem

// The SDL window (or the headless in-memory renderer with --headless).
// title: the window's first title. Returns nullptr after logging why when no
// window can be opened.
std::unique_ptr<Platform> CreatePlatform(const AppOptions& options, const std::string& title = {});
