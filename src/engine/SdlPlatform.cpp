/*
 * Runs the app on SDL, either in a resizable window or, when headless, on an off-screen surface
 * with a software renderer. CreatePlatform opens one or returns null; after that the app's events
 * and frames go through it. Both modes draw in the same 1080 by 1920 space.
 */
#include <SDL2/SDL.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {
constexpr int kLogicalW = 1080, kLogicalH = 1920;

class SdlPlatform : public Platform {
public:
    bool Open(const AppOptions& o) {
        headless_ = o.headless;
        // The 0 keeps a video driver already set in the environment.
        if (headless_) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL_Init: ") + SDL_GetError());
            return false;
        }
        if (headless_) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, SDL_PIXELFORMAT_RGBA32);
            renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        } else {
            window_ = SDL_CreateWindow("Whiskbot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
            // SDL scales logical coordinates to the window, so x = 1080 lands at 540 in a window
            // of the starting size.
            if (renderer_) SDL_RenderSetLogicalSize(renderer_, kLogicalW, kLogicalH);
        }
        if (!renderer_) {
            Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    // Also runs after a failed Open, so each handle may be null. The renderer goes before the
    // surface or window it draws on.
    ~SdlPlatform() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    void PollEvents(App& app) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) app.Quit(0);
        }
    }

    void RenderFrame(Scene& scene, bool capture) override {
        // Without a window, a frame is drawn only when someone wants to capture it.
        if (headless_ && !capture) return;
        SDL_SetRenderDrawColor(renderer_, 24, 28, 48, 255);
        SDL_RenderClear(renderer_);
        for (EngineSystem* s : scene.systems()) s->Render();
        scene.RunOnGUI();
        if (!headless_) SDL_RenderPresent(renderer_);
    }

    // No waiting here: the windowed renderer asks for vsync, which holds back SDL_RenderPresent.
    void Pace(double, int) override {}
    Vec2 ScreenPixels() const override {
        if (!window_) return {0, 0};
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {float(w), float(h)};
    }

private:
    bool headless_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
}  // namespace

std::unique_ptr<Platform> CreatePlatform(const AppOptions& o) {
    auto p = std::make_unique<SdlPlatform>();
    // Dropping p here releases whatever Open had already created.
    if (!p->Open(o)) return nullptr;
    return p;
}
