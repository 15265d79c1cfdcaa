/*
 * Checks that engine state reached through static calls, such as asset roots, screen size,
 * routines and loaded files, lives no longer than the App that used it. The first test reads weak
 * pointers from its platform's destructor, so it sees what is still held at that moment of
 * shutdown. The second destroys one App before it builds the next and compares the state with the
 * defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/platform/App.h"
#include "engine/render/AssetsTestFiles.h"
#include "engine/render/images/Resources.h"
#include "TempDir.h"

namespace {
// Does not end by itself, so the count left by the first app can drop to 0 only if the routine is
// discarded.
Routine Forever() {
    for (;;) co_await NextFrame{};
}

// Notes, as the app lets its platform go, whether the sound and the picture
// the app loaded were still held then.
class WatchingPlatform : public Platform {
public:
    // Keeps references, so the test's locals must outlive the App that owns this platform.
    WatchingPlatform(std::weak_ptr<const AudioClip>& clip, std::weak_ptr<const Sprite>& sprite, bool& heldAtShutdown)
        : clip_(clip), sprite_(sprite), held_(heldAtShutdown) {}
    ~WatchingPlatform() override { held_ = !clip_.expired() || !sprite_.expired(); }
    void RenderFrame(Scene&, bool) override {}

private:
    std::weak_ptr<const AudioClip>& clip_;
    std::weak_ptr<const Sprite>& sprite_;
    bool& held_;
};

class AppEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        testfiles::WritePng(art.path / "Sprites/Dot.png", 2, 2, 10, 20, 30);
        testfiles::WriteWav(art.path / "Audio/blip.wav", 0.05);
    }
    void TearDown() override { Log::SetEcho(true); }
    TempDir art;
};

TEST_F(AppEngineTest, LoadedSoundsAndPicturesAreFreedBeforeThePlatformGoes) {
    std::weak_ptr<const AudioClip> clip;
    std::weak_ptr<const Sprite> sprite;
    // Starts true, so the test also fails if the platform's destructor does not run.
    bool heldAtShutdown = true;
    {
        App app;
        app.SetPlatform(std::make_unique<WatchingPlatform>(clip, sprite, heldAtShutdown));
        Assets::SetRoots({art.path.string()});
        // The test keeps just weak pointers, so whatever is alive at the asserts is held by the
        // engine.
        clip = Assets::LoadClip("blip");
        sprite = Resources::LoadSprite("Sprites/Dot");
        ASSERT_FALSE(clip.expired());
        ASSERT_FALSE(sprite.expired());
    }
    EXPECT_FALSE(heldAtShutdown);
    EXPECT_TRUE(clip.expired());
    EXPECT_TRUE(sprite.expired());
}

TEST_F(AppEngineTest, ASecondAppStartsWithFreshEngineState) {
    {
        App first;
        Assets::SetRoots({art.path.string()});
        Screen::SetPixels(500, 900);
        StartRoutine(nullptr, Forever());
        // Cleared first, so the one error counted below comes from this load.
        Log::ClearCaptured();
        EXPECT_EQ(Resources::LoadSprite("Sprites/Missing"), nullptr);
        EXPECT_EQ(Log::ErrorLines().size(), 1u);
        EXPECT_EQ(Routines::Count(), 1u);
    }
    App second;
    EXPECT_EQ(Assets::Roots(), AssetRoots().Dirs());
    EXPECT_EQ(Screen::pixelWidth(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Routines::Count(), 0u);
    // What the first app reported missing is reported again in the second.
    Assets::SetRoots({art.path.string()});
    Log::ClearCaptured();
    EXPECT_EQ(Resources::LoadSprite("Sprites/Missing"), nullptr);
    EXPECT_EQ(Log::ErrorLines().size(), 1u);
}
}  // namespace
