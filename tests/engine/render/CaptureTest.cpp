/*
 * Tests screenshots from outside and inside the program. Two tests run the built binary through
 * the shell and read back the PNG it leaves in a temporary directory, checking the exit status
 * before opening the picture. Another encodes and decodes an image in memory, and the last
 * captures from a routine within a running scene.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/render/RenderFixture.h"
#include "engine/core/Routine.h"

TEST(Capture, ScreenshotFlagWritesAFullSizePng) {
    TempDir dir;
    std::string out = dir / "shot.png";
    std::string cmd = std::string(WHISKBOT_BINARY) + " --headless --frames 10 --data-dir " + dir.path.string() +
                      " --screenshot " + out + " > " + (dir / "stdout.txt") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Image img;
    ASSERT_TRUE(ScreenCapture::LoadPNG(out, img));
    EXPECT_EQ(img.width, 1080);
    EXPECT_EQ(img.height, 1920);
    // Something was drawn: the picture is not one flat colour.
    bool varied = false;
    // Starts at the second pixel and steps 97 pixels (388 bytes), so i stays on a pixel boundary.
    // 1080 is not a multiple of 97, so the sampled columns shift from row to row. Three bytes are
    // compared, which leaves alpha out.
    for (size_t i = 4; i < img.rgba.size() && !varied; i += 4 * 97)
        varied = std::memcmp(&img.rgba[i], &img.rgba[0], 3) != 0;
    EXPECT_TRUE(varied);
}

// A window as narrow as a screen can be makes a logical screen thousands of
// times taller than wide; its frame stays within the largest texture.
TEST(Capture, AWindowOfAnExtremeShapeDrawsWithinTheLargestTexture) {
    for (const char* screen : {"1x8192", "3x8192"}) {
        TempDir dir;
        std::string out = dir / "shot.png";
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(WHISKBOT_BINARY) +
                          " --frames 3 --fixed-dt 0.02 --screen " + screen + " --data-dir " + dir.path.string() +
                          " --screenshot " + out + " > " + (dir / "stdout.txt") + " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Image img;
        ASSERT_TRUE(ScreenCapture::LoadPNG(out, img)) << screen;
        EXPECT_GE(img.width, 1) << screen;
        EXPECT_LE(img.height, 8192) << screen;
    }
}

TEST(Capture, PngRoundTripKeepsPixelsAndBadBytesFail) {
    Image img;
    img.width = 3;
    img.height = 2;
    // The last two pixels keep colour under alpha 128 and 0, so the comparison below also fails if
    // colour is multiplied by alpha or dropped where it is invisible.
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0};
    std::string png = ScreenCapture::EncodePNG(img);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png.substr(1, 3), "PNG");
    Image back;
    ASSERT_TRUE(ScreenCapture::DecodeImage(png, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);

    Image bad;
    EXPECT_FALSE(ScreenCapture::DecodeImage("not a png at all", bad));
    EXPECT_TRUE(ScreenCapture::EncodePNG(Image{}).empty());
    EXPECT_FALSE(ScreenCapture::LoadPNG("/nonexistent/shot.png", bad));
}

TEST_F(RenderTest, CaptureAtEndOfFrameShowsThatFrameWithoutHiddenObjects) {
    MakeCamera();
    SpriteRenderer* keep = MakeSprite("keep", {0, 1, 0, 1}, {-2, 0, 0});
    SpriteRenderer* hide = MakeSprite("hide", {1, 0, 0, 1}, {2, 0, 0});
    Image shot;
    bool ok = false;
    struct Host : Component {};
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    Frames(1);
    hide->gameObject()->SetActive(false);
    // Pointers go in as arguments because a coroutine copies its parameters into its own frame,
    // while captures would die with the temporary lambda at the end of this statement.
    StartRoutine(host, [](Image* out, bool* ok) -> Routine {
        co_await WaitForEndOfFrame{};
        *ok = ScreenCapture::CaptureFrame(*out);
    }(&shot, &ok));
    // The routine resumes at the end of this frame, so ok and shot are filled in only after this
    // call.
    Frames(1);
    ASSERT_TRUE(ok);
    frame = shot;
    Camera* cam = Camera::main();
    EXPECT_TRUE(Near(At(cam->WorldToScreenPoint({-2, 0, 0})), {0, 255, 0}));
    EXPECT_TRUE(Near(At(cam->WorldToScreenPoint({2, 0, 0})), {0, 0, 0}));
    (void)keep;
}
