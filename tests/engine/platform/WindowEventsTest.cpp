// The windowed platform (SDL's dummy video driver) turning OS events into
// the pointer, back key and background states the game reads.
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/EngineFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowIcon.h"
#include "engine/render/images/Resources.h"

namespace {
class WindowEventsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Input::Reset();
        AppOptions o;  // windowed
        auto p = CreatePlatform(o);
        if (!p) GTEST_SKIP() << "no window with this video driver";
        platform = p.get();
        app.SetPlatform(std::move(p));
        for (Uint32 id = 1; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        Input::Reset();
        AppTest::TearDown();
    }
    // One frame of events as the game sees them.
    void Pump() {
        platform->PollEvents(app);
        Input::BeginFrame();
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    Platform* platform = nullptr;
    SDL_Window* window = nullptr;
};

void ExpectAt(Vec2 expected) {
    EXPECT_NEAR(Input::mousePosition().x, expected.x, 1.5f);
    EXPECT_NEAR(Input::mousePosition().y, expected.y, 1.5f);
}
}  // namespace

TEST_F(WindowEventsTest, TheWindowIsTheScreenAndMouseMapsToItsLogicalPixels) {
    struct Case {
        int windowW, windowH;  // window size in points
        int x, y;              // click in window points, y down
        Vec2 logical;          // origin bottom-left, y up
        Vec2 screen;           // the logical screen the window makes
        bool press = true;     // false: beside the game area, ignored
    };
    const Case cases[] = {
        {540, 960, 270, 480, {540, 960}, {1080, 1920}},   // the default window's centre
        {540, 960, 0, 960, {0, 0}, {1080, 1920}},         // its bottom-left corner
        {720, 960, 180, 0, {360, 1920}, {1440, 1920}},    // 3:4: matched to height, a wider screen
        // Wider than 3:4: a centred 720 x 960 game area, 1440 x 1920 logical.
        {1080, 960, 540, 0, {720, 1920}, {1440, 1920}},
        {1080, 960, 180, 960, {0, 0}, {1440, 1920}},
        {1080, 960, 100, 480, {}, {1440, 1920}, false},
        {1080, 960, 1000, 480, {}, {1440, 1920}, false},
        {540, 1200, 270, 1080, {540, 240}, {1080, 2400}},  // tall: matched to width, a taller screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y);
        SDL_SetWindowSize(window, c.windowW, c.windowH);
        Pump();
        EXPECT_EQ(Screen::width(), c.screen.x);
        EXPECT_EQ(Screen::height(), c.screen.y);
        Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        Pump();
        EXPECT_EQ(Input::GetMouseButtonDown(), c.press);
        if (c.press) ExpectAt(c.logical);
        Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        Pump();
        if (c.press) {
            EXPECT_TRUE(Input::GetMouseButtonUp());
        }
        EXPECT_FALSE(Input::GetMouseButton());
    }
}

TEST_F(WindowEventsTest, ATouchCountsOnceAndOnlyTheFirstFingerIsThePointer) {
    SDL_SetWindowSize(window, 540, 960);
    Pump();
    // A touch arrives with SDL's mouse echo of it: one press, not two.
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    Pump();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    ExpectAt({270, 480});
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID);
    Pump();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    // A second finger neither moves nor releases the pointer.
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    Finger(SDL_FINGERUP, 8, 0.9f, 0.1f);
    Pump();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_TRUE(Input::GetMouseButton());
    ExpectAt({270, 480});
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Pump();
    ExpectAt({540, 960});
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Pump();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID);
    Pump();
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
}

TEST_F(WindowEventsTest, EscapeIsTheBackKeyAndMinimisingSendsTheAppToTheBackground) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    Pump();
    EXPECT_TRUE(Input::BackPressed());
    Pump();
    EXPECT_FALSE(Input::BackPressed());

    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.windowID = SDL_GetWindowID(window);
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&w);
    Frames(1);
    EXPECT_TRUE(app.inBackground());
    w.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&w);
    Frames(1);
    EXPECT_FALSE(app.inBackground());
}

#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/RenderFixture.h"

namespace {
// A camera and one sprite that the test moves to change the frame.
SpriteRenderer* MovingSprite() {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    GameObject* g = GameObject::Create("Mover");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite({Color{1, 0, 0, 1}});
    return sr;
}

void Window(SDL_Window* window, Uint8 event) {
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.windowID = SDL_GetWindowID(window);
    w.window.event = event;
    SDL_PushEvent(&w);
}
}  // namespace

TEST_F(WindowEventsTest, AStillFrameIsShownOnceAndNothingIsDrawnWhileMinimised) {
    SpriteRenderer* sr = MovingSprite();
    Frames(2);
    const int64_t shown = platform->framesPresented();
    EXPECT_GE(shown, 1);
    Frames(3);
    EXPECT_EQ(platform->framesPresented(), shown) << "the same picture is not shown again";
    sr->transform().localPosition.x += 1;
    Frames(1);
    EXPECT_EQ(platform->framesPresented(), shown + 1);

    Window(window, SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    ASSERT_TRUE(app.inBackground());
    const int64_t drawn = GfxDevice::Last()->framesDrawn();
    for (int i = 0; i < 5; ++i) {
        sr->transform().localPosition.x += 1;
        Frames(1);
    }
    EXPECT_EQ(GfxDevice::Last()->framesDrawn(), drawn) << "nothing drawn while minimised";
    EXPECT_EQ(platform->framesPresented(), shown + 1) << "nothing shown while minimised";

    Window(window, SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(app.inBackground());
    EXPECT_EQ(platform->framesPresented(), shown + 2);
    // Uncovered, the window shows its still picture again.
    Window(window, SDL_WINDOWEVENT_EXPOSED);
    Frames(1);
    EXPECT_EQ(platform->framesPresented(), shown + 3);
    // The end of start-up is logged at the first frame shown, and only then.
    const std::vector<std::string>& lines = Log::DebugLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "window: first frame presented"), 1);
}

TEST_F(WindowEventsTest, TheWindowCarriesTheGamesIcon) {
    // The generated set: every size a desktop asks for, square.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        SpritePtr s = Resources::LoadSprite("Sprites/UI/AppIcon/Icon" + std::to_string(size));
        ASSERT_TRUE(s && s->image);
        EXPECT_EQ(s->image->width, size);
        EXPECT_EQ(s->image->height, size);
        const std::vector<uint8_t>& px = s->image->Pixels();
        EXPECT_EQ(px[(size_t(size / 2) * size + size / 2) * 4 + 3], 255) << "opaque in the middle";
    }
    EXPECT_TRUE(SetWindowIcon(window));
}
