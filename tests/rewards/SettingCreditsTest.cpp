// The credits in the settings panel, shown by the same button whose taps
// switch the debug panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "support/GameSceneFixture.h"

namespace {

class SettingCreditsTest : public GameSceneTest {
protected:
    void SetUp() override {
        language = "en";
        GameSceneTest::SetUp();
        credits = view->settingPanel->FindChild("Credits");
        toggles = view->settingPanel->FindChild("IMG");
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(toggles, nullptr);
    }
    // A real press and release at the credits button's centre on screen: it
    // reaches the button only while nothing shown lies over it.
    void TapCredits() {
        Vec2 at;
        ASSERT_TRUE(app.uiCenter(view->creditBtn->gameObject(), at));
        Input::FeedPointerDown(at);
        Frames(1);
        Input::FeedPointerUp();
        Frames(1);
    }
    GameObject* credits = nullptr;
    GameObject* toggles = nullptr;
};

TEST_F(SettingCreditsTest, ATapShowsTheCreditsInTheTogglesPlace) {
    view->settingBtn->Click();
    Frames(1);
    EXPECT_FALSE(credits->activeInHierarchy());
    EXPECT_TRUE(toggles->activeInHierarchy());
    TapCredits();
    EXPECT_EQ(ctr->clickCreditCount, 1);
    ASSERT_TRUE(credits->activeInHierarchy());
    EXPECT_FALSE(toggles->activeInHierarchy());
    const std::string text = credits->FindChild("Text")->GetComponent<Text>()->text;
    for (const char* named : {"Whiskbot team", "Art and sound", "Code", "SDL2", "zlib", "Box2D", "MIT", "libcurl",
                              "curl licence", "nlohmann-json", "SQLite", "public domain", "OpenSSL", "Apache-2.0",
                              "libqrencode", "LGPL-2.1", "WenQuanYi Micro Hei", "GPLv3 with font exception"})
        EXPECT_NE(text.find(named), std::string::npos) << named;
    // Opening the panel again shows the toggles.
    view->settingPanel->GetComponent<Button>()->Click();
    view->settingBtn->Click();
    Frames(1);
    EXPECT_FALSE(credits->activeInHierarchy());
    EXPECT_TRUE(toggles->activeInHierarchy());
}

TEST_F(SettingCreditsTest, TheTapsGoOnSwitchingTheDebugPanelWhileTheCreditsShow) {
    view->settingBtn->Click();
    Frames(1);
    Settings& store = app.settings();
    int taps = 0;
    while (!store.HasKey(SaveKey::Cheat) && taps < 100) {
        TapCredits();
        ++taps;
        EXPECT_EQ(ctr->clickCreditCount == 0, store.HasKey(SaveKey::Cheat)) << "tap " << taps;
    }
    EXPECT_TRUE(store.HasKey(SaveKey::Cheat)) << "the credits cover their own button";
    EXPECT_TRUE(credits->activeInHierarchy());
}

}  // namespace
