// The share plugin's desktop share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/render/images/ScreenCapture.h"
#include "services/SharePlugin.h"
#include "support/ServicesAppFixture.h"

namespace fs = std::filesystem;

namespace {
class SharePluginTest : public ServicesAppTest {
protected:
    void SetUp() override {
        ServicesAppTest::SetUp();
        ScreenCapture::SetProvider([this](Image& out) {
            ++captures;
            out.width = 2;
            out.height = 1;
            out.rgba = {10, 20, 30, 255, 40, 50, 60, 255};
            return true;
        });
    }
    void TearDown() override {
        ScreenCapture::SetProvider(nullptr);
        ServicesAppTest::TearDown();
    }
    int captures = 0;
};

TEST_F(SharePluginTest, DesktopShareSavesANewPictureEachTimeAndEndsWhenSaved) {
    TempDir pictures;
    TempDir config;
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures.path.string() << "\"\n";
    setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    SharePlugin* share = services->MakeSharePlugin();
    std::vector<std::string> told;
    share->onSaved = [&](const std::string& path) { told.push_back(path); };
    GameObject* button = GameObject::Create("CloseShareBG");
    for (int i = 0; i < 2; ++i) {
        share->ShareBtnPress(button);
        share->ShareBtnPress(button);  // dropped: one share at a time
        Frames(30);
        EXPECT_FALSE(share->isProcessing);
        EXPECT_TRUE(button->activeSelf());
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(captures, 2);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0], told[1]);
    for (const std::string& path : told) {
        EXPECT_EQ(fs::path(path).parent_path(), pictures.path);
        Image back;
        ASSERT_TRUE(ScreenCapture::LoadPNG(path, back));
        EXPECT_EQ(back.width, 2);
        EXPECT_EQ(back.rgba[4], 40);
    }
    EXPECT_EQ(share->lastSaved, fs::path(told[1]).filename().string());
    EXPECT_TRUE(Log::ErrorLines().empty());
}
}  // namespace
