#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/gfx/GfxDevice.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/images/ScreenCapture.h"
#include "engine/ui/TextEntry.h"
#include "engine/platform/UiScript.h"
#include "engine/platform/WindowIcon.h"

namespace {
// A window opened for a --screen shape is this tall (points).
constexpr int kWindowHeight = 960;

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr bool kSoftwareFirst = false;
#else
constexpr bool kSoftwareFirst = true;
#endif

// Lifecycle events can arrive on another thread (Android) with no time left
// after them: the filter only records them; the frame loop applies them.
std::atomic<int> g_lifecycle{-1};  // -1 none, 1 to background, 0 to foreground

int LifecycleFilter(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: g_lifecycle = 1; return 0;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: g_lifecycle = 0; return 0;
        default: return 1;
    }
}

class SdlPlatform : public Platform {
public:
    bool Open(const AppOptions& o, const std::string& title) {
        headless_ = o.headless;
        title_ = title;
        if (headless_) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // Touches are read as touches; SDL's mouse echo of them is skipped below.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // A software renderer shows its frames through the window system's
        // own framebuffer (X11: shared memory). Left to itself, SDL would
        // first open an OpenGL context to see whether a GPU could show them
        // instead, loading the GL driver (llvmpipe where there is no GPU,
        // tens of megabytes) into a process that never draws with it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL_Init: ") + SDL_GetError());
            return false;
        }
        inited_ = true;
        if (headless_) {
            // The frame has the screen's pixels: --screen, or the design size.
            Screen::SetPixels(o.screenW, o.screenH);
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::pixelWidth(), Screen::pixelHeight(), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
            renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
            software_ = true;
        } else {
#ifdef __GLIBC__
            // SDL's software renderer makes and frees a scratch surface for
            // every rotated sprite it draws. Kept in the heap once freed,
            // instead of going back to the system and faulting in afresh
            // on the next frame (a tenth of a frame's time at full size).
            mallopt(M_MMAP_THRESHOLD, 32 << 20);
            mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
            // The window is the phone: its shape is the screen's (--screen
            // picks the first one), and resizing it reshapes the screen.
            int ww = kWindowHeight * 9 / 16, wh = kWindowHeight;
            if (o.screenW > 0 && o.screenH > 0) ww = std::max(1, kWindowHeight * o.screenW / o.screenH);
#ifdef __EMSCRIPTEN__
            // In a page the canvas is the window: the page asks for its size.
            if (o.screenW > 0 && o.screenH > 0) ww = o.screenW, wh = o.screenH;
#endif
            window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                Log::Error(std::string("cannot open a window: ") + SDL_GetError());
                return false;
            }
            // Without a GPU (OpenGL through llvmpipe) a frame of the play
            // field costs several times the CPU of SDL's software renderer,
            // which also draws the frames tests and screenshots check: the
            // desktop draws with it unless SDL_RENDER_DRIVER asks for
            // another. Phones and browsers draw through their GPU, with the
            // software renderer as the fallback.
            const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
            if (kSoftwareFirst && !(asked && *asked)) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_)
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                                SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            SDL_RendererInfo info{};
            if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
                vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            }
            SetWindowIcon(window_);
            // Drivers without a blocking wait would poll every millisecond.
            std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
            waitOnEvents_ = driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
            SDL_SetEventFilter(LifecycleFilter, nullptr);
            SDL_StopTextInput();
            TakeWindowShape();
        }
        if (!renderer_) {
            Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        dev_ = std::make_unique<GfxDevice>(renderer_, software_);
        if (!dev_->ok()) return false;
        ScreenCapture::SetProvider([this](Image& out) { return CaptureNow(out); });
        return true;
    }

    ~SdlPlatform() override {
        ScreenCapture::SetProvider(nullptr);
        dev_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) {
            SDL_SetEventFilter(nullptr, nullptr);
            SDL_DestroyWindow(window_);
        }
        if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void PollEvents(App& app) override {
        app_ = &app;
        if (int l = g_lifecycle.exchange(-1); l >= 0) l == 1 ? app.QueueBackground() : app.QueueForeground();
        if (TextEntry::active() != textInput_ && window_) {
            textInput_ = TextEntry::active();
            textInput_ ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(app, e);
        if (window_) TakeWindowShape();
    }

    void RenderFrame(Scene& scene, bool capture) override {
        if (headless_ && !capture) return;
        scene_ = &scene;
        if (!app_) app_ = App::ForPlatformCallbacks();
        DrawScene(scene, *dev_);
        drawnFrame_ = app_ ? app_->frame() : drawnFrame_ + 1;
        if (capture) dev_->ReadScreen(lastCapture_);
        // A frame equal to the one on screen is not shown again, unless the
        // window lost or changed what it shows; none is shown while away.
        bool away = app_ && app_->inBackground();
        if (window_ && !away && (dev_->framesRendered() != presentedRender_ || mustPresent_)) {
            dev_->Present(window_);
            presentedRender_ = dev_->framesRendered();
            mustPresent_ = false;
            presentedThisFrame_ = true;
            // Marks the end of start-up in the log (the launch bench waits for it).
            if (presents_++ == 0) Log::Debug("window: first frame presented");
        }
    }

    int64_t framesPresented() const override { return presents_; }

    bool SaveCapture(const std::string& path) override {
        if (lastCapture_.rgba.empty()) return false;
        return ScreenCapture::SavePNG(lastCapture_, path);
    }

    void Pace(double, const FramePace& pace) override {
#ifdef __EMSCRIPTEN__
        // The browser's animation frames pace the loop; a wait here would block the page.
        return;
#endif
        using clock = std::chrono::steady_clock;
        auto now = clock::now();
        auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(pace.period));
        if (nextTick_.time_since_epoch().count() == 0 || now - nextTick_ > period * 4) nextTick_ = now;
        nextTick_ += period;
        // A present that waited for the display has used up the frame; wake a
        // little early so the next one is not a whole refresh late. Without
        // vsync, or when nothing was shown, the clock alone paces the loop.
        auto wakeAt = nextTick_;
        if (vsync_ && presentedThisFrame_) wakeAt -= std::chrono::milliseconds(2);
        presentedThisFrame_ = false;
        if (wakeAt <= now) return;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count();
        if (ms <= 0) return;
        if (pace.wakeOnEvents && waitOnEvents_)
            SDL_WaitEventTimeout(nullptr, int(ms));  // leaves the event for the next frame's poll
        else
            SDL_Delay(Uint32(ms));
    }

    Vec2 ScreenPixels() const override { return {float(Screen::pixelWidth()), float(Screen::pixelHeight())}; }

    void SetTitle(const std::string& title) override {
        title_ = title;
        if (window_) SDL_SetWindowTitle(window_, title_.c_str());
    }

#ifdef __EMSCRIPTEN__
    void HandOver(const std::string& path) override {
        // The page downloads the file under its own name; the copy in the
        // page's memory is not kept.
        EM_ASM(
            {
                var path = UTF8ToString($0);
                var bytes = FS.readFile(path);
                var link = document.createElement('a');
                link.href = URL.createObjectURL(new Blob([bytes], {type : 'image/png'}));
                link.download = path.split('/').pop();
                document.body.appendChild(link);
                link.click();
                setTimeout(function() {
                    URL.revokeObjectURL(link.href);
                    link.remove();
                }, 1000);
                FS.unlink(path);
            },
            path.c_str());
    }
#endif

    void OpenURL(const std::string& url) override {
        Log::Debug("open URL: " + url);
        if (!headless_ && SDL_OpenURL(url.c_str()) != 0) Log::Error(std::string("cannot open URL: ") + SDL_GetError());
    }

private:
    // The screen is the window's drawable area (real pixels on high-DPI);
    // the desktop has no notch, so no safe-area inset.
    void TakeWindowShape() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) Screen::SetPixels(w, h);
    }

    bool CaptureNow(Image& out) {
        // Headless frames are drawn on demand: draw this one if not yet done.
        if (!app_) app_ = App::ForPlatformCallbacks();
        Scene* scene = scene_ ? scene_ : (app_ ? &app_->scene() : nullptr);
        if (scene && (!app_ || drawnFrame_ != app_->frame())) {
            DrawScene(*scene, *dev_);
            drawnFrame_ = app_ ? app_->frame() : drawnFrame_;
        }
        return dev_->ReadPixels(out);
    }

    // Window points -> logical pixels (origin bottom-left). The window is
    // the screen: its game area (all of it up to 3:4) maps onto the logical
    // screen; a point beside a narrower area is outside.
    Vec2 ToLogical(float x, float y, bool& inside) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        w = std::max(1, w);
        h = std::max(1, h);
        const Screen::PixelRect a = Screen::gameArea();
        const float kx = float(Screen::pixelWidth()) / float(w), ky = float(Screen::pixelHeight()) / float(h);
        const float lw = Screen::width(), lh = Screen::height();
        float lx = (x * kx - float(a.x)) / float(std::max(1, a.w)) * lw;
        float ly = lh - (y * ky - float(a.y)) / float(std::max(1, a.h)) * lh;
        inside = lx >= 0 && lx <= lw && ly >= 0 && ly <= lh;
        return {lx, ly};
    }

    void Handle(App& app, const SDL_Event& e) {
        bool inside = true;
        switch (e.type) {
            case SDL_QUIT: app.Quit(0); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (dev_) dev_->InvalidateFrame();  // the target lost its pixels
                mustPresent_ = true;
                break;
            case SDL_WINDOWEVENT:
                // What the window shows may be gone or the wrong size.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    mustPresent_ = true;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: app.QueueBackground(); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (app.inBackground()) app.QueueForeground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: app.scene().NotifyFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: app.scene().NotifyFocus(false); break;
                    case SDL_WINDOWEVENT_ENTER: Input::FeedPointerInside(true); break;
                    case SDL_WINDOWEVENT_LEAVE: Input::FeedPointerInside(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                {
                    Vec2 p = ToLogical(float(e.button.x), float(e.button.y), inside);
                    if (inside) Input::FeedPointerDown(p);  // a press beside the game area is no touch
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::FeedPointerUp(ToLogical(float(e.button.x), float(e.button.y), inside));
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vec2 p = ToLogical(float(e.motion.x), float(e.motion.y), inside);
                Input::FeedPointerMove(p);
                Input::FeedPointerInside(inside);
                break;
            }
            case SDL_FINGERDOWN: {
                if (finger_ != -1) break;  // the first touch is the pointer
                Vec2 p = FingerPos(e, inside);
                if (!inside) break;
                finger_ = e.tfinger.fingerId;
                Input::FeedPointerDown(p);
                break;
            }
            case SDL_FINGERMOTION:
                if (e.tfinger.fingerId == finger_) Input::FeedPointerMove(FingerPos(e, inside));
                break;
            case SDL_FINGERUP:
                if (e.tfinger.fingerId != finger_) break;
                finger_ = -1;
                Input::FeedPointerUp(FingerPos(e, inside));
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) TextEntry::FeedBackspace();
                    break;
                }
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::FeedBack();
                if (e.key.keysym.sym == SDLK_BACKSPACE) TextEntry::FeedBackspace();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) TextEntry::FeedSubmit();
                break;
            case SDL_TEXTINPUT: TextEntry::FeedText(e.text.text); break;
            default: break;
        }
    }

    Vec2 FingerPos(const SDL_Event& e, bool& inside) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return ToLogical(e.tfinger.x * float(w), e.tfinger.y * float(h), inside);
    }

    std::string title_;
    bool headless_ = false, software_ = false, vsync_ = false, inited_ = false, textInput_ = false;
    bool waitOnEvents_ = false, mustPresent_ = true, presentedThisFrame_ = false;
    int64_t presentedRender_ = -1, presents_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<GfxDevice> dev_;
    App* app_ = nullptr;
    Scene* scene_ = nullptr;
    Image lastCapture_;
    int64_t drawnFrame_ = -1;
    SDL_FingerID finger_ = -1;
    std::chrono::steady_clock::time_point nextTick_{};
};
}  // namespace

std::unique_ptr<Platform> CreatePlatform(const AppOptions& o, const std::string& title) {
    auto p = std::make_unique<SdlPlatform>();
    if (!p->Open(o, title)) return nullptr;
    if (App* app = App::ForPlatformCallbacks()) InstallUiScriptHooks(*app);
    return p;
}
