#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/FlowDataFixture.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "rewards/SettingFunc.h"

namespace {
// Only what the settings panel touches: its opening button and the panel,
// whose own root carries the close button. The controller and the view are
// not attached to the scene, so none of their start-up runs.
class SettingFuncTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartApp());
        app.scene().Load([this](Scene&) {
            GameObject* menu = GameObject::Create("MenuView");
            openBtn = GameObject::Create("Setting", menu)->AddComponent<Button>();
            GameObject* panelObj = GameObject::Create("SettingPanel", menu);
            backdrop = panelObj->AddComponent<Button>();
            panelObj->SetActive(false);
        });
        view.settingBtn = openBtn;
        view.settingPanel = backdrop->gameObject();
        ctr.view = &view;
        ctr.data = &data;
    }

    GameView view;
    GameDataBase data;
    GameControll ctr;
    Button* openBtn = nullptr;
    Button* backdrop = nullptr;
};

TEST_F(SettingFuncTest, SettingButtonOpensAndAPressWhileOpenChangesNothing) {
    SettingFunc s(&ctr);
    EXPECT_FALSE(s.panel->activeSelf());  // constructing opens nothing
    openBtn->Click();
    EXPECT_TRUE(s.panel->activeSelf());
    openBtn->Click();
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(openBtn->onClick.listenerCount(), 1u);
}

TEST_F(SettingFuncTest, PanelsOwnButtonClosesIt) {
    SettingFunc s(&ctr);
    openBtn->Click();
    backdrop->Click();
    EXPECT_FALSE(s.panel->activeSelf());
    s.OnEnterFunc();
    s.OnExitFunc();
    EXPECT_FALSE(s.panel->activeSelf());
}

TEST_F(SettingFuncTest, OnClickBtnOpens) {
    SettingFunc s(&ctr);
    s.OnClickBtn();
    EXPECT_TRUE(s.panel->activeSelf());
}

// The controller drives panels through the base; the override must run.
TEST_F(SettingFuncTest, BaseCallsReachTheSettingsPanel) {
    std::unique_ptr<FuncControl> f = std::make_unique<SettingFunc>(&ctr);
    f->OnEnterFunc();
    EXPECT_TRUE(view.settingPanel->activeSelf());
    f->OnUpdateFunc();
    EXPECT_TRUE(view.settingPanel->activeSelf());
    f->OnExitFunc();
    EXPECT_FALSE(view.settingPanel->activeSelf());
}
}  // namespace
