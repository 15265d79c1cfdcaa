// Frames drawn only where they changed show exactly what full redraws show:
// every frame of scripted runs of the real game through its screens, at a
// window's resolution (the software renderer's scaled paths), is compared
// pixel by pixel with the same frame drawn again in full.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameEntry.h"
#include "engine/EngineFixture.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Bloom.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/images/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "scenario/FieldRunScript.h"
#include "services/GameServices.h"

namespace {

// The frame on the target against the same frame drawn in full; the first
// differing pixel, or -1.
long FirstDifference(GfxDevice& dev, Image& drawn, Image& full) {
    if (!dev.ReadPixels(drawn) || !dev.RedrawLastInFull(full)) return -2;
    if (drawn.rgba.size() != full.rgba.size()) return -3;
    for (size_t i = 0; i < drawn.rgba.size(); ++i)
        if (drawn.rgba[i] != full.rgba[i]) return long(i / 4);
    return -1;
}

class PartialRedrawGameTest : public AppTest {
protected:
    // Runs the game over script for frames frames, comparing every drawn one.
    void RunCompared(const std::string& script, int frames, int seed, bool cheat) {
        std::ofstream(dir / "script.txt") << script;
        AppOptions o;
        o.seed = seed;
        o.screenW = 540, o.screenH = 960;
        o.scriptFile = dir / "script.txt";
        ASSERT_NO_FATAL_FAILURE(StartApp(o));
        if (cheat) app.settings().SetInt(std::string(SaveKey::Cheat), 1);
        app.SetPlatform(CreatePlatform(app.options()));
        GfxDevice* dev = GfxDevice::Last();
        ASSERT_NE(dev, nullptr);
        // As the program starts: on the start screen.
        GameControll::already1stLoad = false;
        GameControll::needRestartStatic = false;
        services = std::make_unique<GameServices>(app);
        app.scene().Load(SetUpGame(app, *services));
        Image drawn, full, shot;
        int compared = 0;
        for (int f = 0; f < frames && !app.quitRequested(); ++f) {
            app.RunFrame(1.0 / 60);
            int64_t rendered = dev->framesRendered();
            ASSERT_TRUE(ScreenCapture::CaptureFrame(shot));  // headless frames are drawn when captured
            if (dev->framesRendered() == rendered && f > 0) continue;
            long at = FirstDifference(*dev, drawn, full);
            ASSERT_EQ(at, -1) << "frame " << f << ", pixel (" << at % 540 << ", " << at / 540 << ")";
            ++compared;
        }
        partial = dev->framesPartial();
        EXPECT_GT(compared, frames / 3);
    }
    int64_t partial = 0;
    std::unique_ptr<GameServices> services;
};

TEST_F(PartialRedrawGameTest, MenuStoreWheelSettingsAndPauseMatchFullRedraws) {
    RunCompared(
        "15 tap Canvas/StartScreen\n"
        "100 tap Canvas/MenuView/Skin\n150 down 800 900\n153 move 400 900\n156 up\n200 tap Canvas/SkinPanel/Back\n"
        "240 tap Canvas/MenuView/Wheel\n300 tap Canvas/MenuView/WheelBetPanel/Close\n"
        "330 tap Canvas/MenuView/Setting\n380 tap Canvas/MenuView/SettingPanel/Close\n"
        "420 tap Canvas/MenuView/Play\n480 tap Canvas/GameView/Pause\n560 tap Canvas/PausePanel/BackToPlay\n",
        620, 3, false);
    // The still screens were drawn in part, most of their frames.
    EXPECT_GT(partial, 200);
}

TEST_F(PartialRedrawGameTest, RunDeathAndResultsMatchFullRedraws) {
    using namespace fieldrun;
    RunCompared(FallOffTheHalfFloor(), kFirstDeathOver + 150, kHalfFloorSeed, true);
    EXPECT_GT(partial, 100);
}

// A still scene with a glow, a label and one sprite that moves a little.
class PartialRedrawTest : public RenderTest {
public:
    void Build(bool glow) {
        cam = MakeCamera();
        if (glow) cam->gameObject()->AddComponent<Bloom>()->intensity = 1;
        MakeSprite("backdrop", {0.2f, 0.3f, 0.9f, 1}, {0, 0, 0})->transform().localScale = {20, 30, 1};
        mover = MakeSprite("mover", {1, 1, 0.5f, 1}, {-2, 2, 0}, "Default", 1);
        Canvas* cv = MakeCanvas();
        label = UiNode("t", cv->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 100}, {600, 100})->AddComponent<Text>();
        label->text = "Score 1";
    }
    GfxDevice& dev() { return *GfxDevice::Last(); }
    Camera* cam = nullptr;
    SpriteRenderer* mover = nullptr;
    Text* label = nullptr;
};

TEST_F(PartialRedrawTest, SmallChangesRedrawInPartAndMatchFullRedraws) {
    struct Case {
        const char* name;
        bool glow;
        void (*change)(PartialRedrawTest&, int step);
    };
    const Case cases[] = {
        {"sprite moves", false, [](PartialRedrawTest& t, int i) { t.mover->transform().localPosition.x += 0.07f * i; }},
        {"sprite moves under a glow", true,
         [](PartialRedrawTest& t, int i) { t.mover->transform().localPosition.y -= 0.05f * i; }},
        {"sprite fades", true, [](PartialRedrawTest& t, int i) { t.mover->color.a = 1 - 0.1f * float(i); }},
        {"label changes", true,
         [](PartialRedrawTest& t, int i) { t.label->text = "Score " + std::to_string(i * 7); }},
    };
    Image drawn, full;
    for (const Case& c : cases) {
        scene().DestroyAll();
        Build(c.glow);
        Draw();
        Draw();
        int64_t before = dev().framesPartial();
        for (int i = 1; i <= 6; ++i) {
            c.change(*this, i);
            Draw();
            EXPECT_EQ(FirstDifference(dev(), drawn, full), -1) << c.name << ", step " << i;
        }
        EXPECT_GE(dev().framesPartial() - before, 5) << c.name;
    }
}

TEST_F(PartialRedrawTest, PartialRedrawOffDrawsInFull) {
    Build(true);
    Draw();
    Draw();
    GfxDevice::SetPartialRedraw(false);
    int64_t before = dev().framesPartial();
    mover->transform().localPosition.x += 0.5f;
    Draw();
    GfxDevice::SetPartialRedraw(true);
    EXPECT_EQ(dev().framesPartial(), before);
}

}  // namespace

namespace {
TEST_F(PartialRedrawTest, ChangesUnderAnOpaqueBackdropDrawNothing) {
    struct Case {
        const char* name;
        float alpha;  // of the backdrop drawn over the scene
        bool redrawn;
    };
    const Case cases[] = {{"opaque backdrop", 1, false}, {"translucent backdrop", 0.5f, true}};
    for (const Case& c : cases) {
        scene().DestroyAll();
        Build(true);
        // A picture known to be opaque, drawn over the whole screen above the rest.
        SpriteRenderer* top = MakeSprite("top", Color::White(), {0, 0, 0}, "Default", 5);
        auto img = std::make_shared<Image>(*top->sprite->image);
        img->id = Image::NextId();
        img->opaque = true;
        for (size_t i = 0; i < img->rgba.size(); i += 4) img->rgba[i] = 0, img->rgba[i + 2] = 0;  // green
        auto sprite = std::make_shared<Sprite>(*top->sprite);
        sprite->image = img;
        top->sprite = sprite;
        top->transform().localScale = {10.8f, 19.2f, 1};
        top->color = {1, 1, 1, c.alpha};
        Canvas* overlay = label->gameObject()->parent()->GetComponent<Canvas>();
        overlay->gameObject()->SetActive(false);  // nothing drawn after the backdrop
        Draw();
        Draw();
        int64_t rendered = dev().framesRendered();
        mover->transform().localPosition.x += 1;
        Draw();
        EXPECT_EQ(dev().framesRendered() - rendered, c.redrawn ? 1 : 0) << c.name;
        if (!c.redrawn) {
            EXPECT_TRUE(Near(At(540, 960), {0, 255, 0})) << c.name;
        }
    }
}
}  // namespace
