// The game's services across the real game's scene loads: the controller is
// new after each, the services it is handed are the same ones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "services/LoginManager.h"
#include "services/SharePlugin.h"
#include "services/Updater.h"
#include "support/GameSceneFixture.h"
#include "widgets/MsgBoxControl.h"
#include "widgets/uiMessageBox.h"

namespace {
TEST_F(GameSceneTest, ARestartKeepsTheServicesAndTheirQueue) {
    LoginManager* login = services->login();
    Updater* updater = services->updater();
    SharePlugin* share = services->share();
    ASSERT_TRUE(login && updater && share);
    EXPECT_EQ(ctr->services, services.get());
    std::vector<bool> answers;
    auto record = [&](bool ok, const std::any&) { answers.push_back(ok); };
    services->msgBox().Push(enumMsgBoxType::enumMsgBox_Confirm, "first", record, {});
    Frames(1);
    ASSERT_TRUE(services->msgBox().IsMsgBoxActive());

    GameControll* before = ctr;
    ctr->ResetGame(true);
    Frames(3);
    GameControll* fresh = GameControll::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, before);
    EXPECT_EQ(fresh->services, services.get());
    EXPECT_EQ(services->login(), login);
    EXPECT_EQ(LoginManager::Instance(), login);
    EXPECT_EQ(Updater::Instance(), updater);
    EXPECT_EQ(SharePlugin::Instance(), share);
    // The shown box went with its view: answered "not confirmed".
    EXPECT_EQ(answers, std::vector<bool>{false});

    // The same queue shows the next box on the new scene's view.
    services->msgBox().Push(enumMsgBoxType::enumMsgBox_Confirm, "second", nullptr, {});
    Frames(1);
    uiMessageBox* view = uiMessageBox::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shown());
    EXPECT_EQ(view->m_LabelText->text, "second");
}
}  // namespace
