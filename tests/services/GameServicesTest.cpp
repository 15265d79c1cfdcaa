// The game's services: one owner, created after the app and gone before it;
// the singleton accessors return what it made and create nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "services/GameServices.h"
#include "services/LoginManager.h"
#include "services/SharePlugin.h"
#include "services/Updater.h"
#include "widgets/uiMessageBox.h"

namespace {
// No GameServices is made here. Instance() must then return null and log one line with the class
// name, and must not make a component on demand, which the object count would show.
TEST_F(AppTest, ALookupWithNoOwnerCreatesNothingAndSaysSo) {
    const struct {
        const char* name;
        std::function<bool()> found;
    } cases[] = {
        {"LoginManager", [] { return LoginManager::Instance() != nullptr; }},
        {"Updater", [] { return Updater::Instance() != nullptr; }},
        {"SharePlugin", [] { return SharePlugin::Instance() != nullptr; }},
        {"uiMessageBox", [] { return uiMessageBox::Instance() != nullptr; }},
        {"MsgBoxControl", [] { return MsgBoxControl::Instance() != nullptr; }},
        {"SystemToolPlugin", [] { return SystemToolPlugin::Instance() != nullptr; }},
        {"TrackEventPlugin", [] { return TrackEventPlugin::Instance() != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or the lines of earlier names would add up.
        Log::ClearCaptured();
        EXPECT_FALSE(c.found());
        EXPECT_EQ(scene().objectCount(), 0u);
        EXPECT_EQ(Log::ErrorLines(), std::vector<std::string>{std::string(c.name) + ": used with no owner alive"});
    }
}

// There are two groups: the message box, system tool and tracker exist as soon as GameServices
// does, the other three only after StartOnline.
TEST_F(AppTest, TheServicesLiveAcrossSceneLoadsAndGoWithTheirOwner) {
    auto services = std::make_unique<GameServices>(app);
    EXPECT_EQ(MsgBoxControl::Instance(), &services->msgBox());
    EXPECT_EQ(SystemToolPlugin::Instance(), &services->systemTool());
    EXPECT_EQ(TrackEventPlugin::Instance(), &services->tracker());
    // Existing() and not Instance(), since null is expected here and Instance() would log an error
    // for it.
    EXPECT_EQ(LoginManager::Existing(), nullptr) << "the online components wait for StartOnline";
    services->StartOnline();
    LoginManager* login = services->login();
    Updater* updater = services->updater();
    SharePlugin* share = services->share();
    ASSERT_TRUE(login && updater && share);
    EXPECT_EQ(LoginManager::Instance(), login);
    EXPECT_EQ(Updater::Instance(), updater);
    EXPECT_EQ(SharePlugin::Instance(), share);
    services->StartOnline();
    EXPECT_EQ(services->login(), login) << "a second start makes nothing new";

    // Two loads with frames in between, so the components have to survive both the move to a new
    // scene and the replacement of that scene.
    scene().Load([](Scene& s) { s.CreateObject("Level"); });
    Frames(2);
    scene().Load([](Scene& s) { s.CreateObject("Level"); });
    EXPECT_EQ(LoginManager::Instance(), login);
    EXPECT_EQ(Updater::Instance(), updater);
    EXPECT_EQ(SharePlugin::Instance(), share);
    // The pointers above could match even if the object had left the scene; this finds it there by
    // name.
    EXPECT_NE(scene().FindRoot("LoginManager"), nullptr);

    // From here login, updater and share dangle, so the checks below go by name or through
    // Existing().
    services.reset();
    for (const char* name : {"LoginManager", "Updater", "SharePlugin"}) EXPECT_EQ(scene().FindRoot(name), nullptr) << name;
    EXPECT_NE(scene().FindRoot("Level"), nullptr) << "the scene's own objects stay";
    EXPECT_EQ(LoginManager::Existing(), nullptr);
    EXPECT_EQ(MsgBoxControl::Existing(), nullptr);
    EXPECT_EQ(SystemToolPlugin::Existing(), nullptr);
    EXPECT_EQ(TrackEventPlugin::Existing(), nullptr);
}

// At exit the scene outlives the services: a box view torn down then finds
// no queue to answer, and that is no error.
TEST_F(AppTest, ABoxViewTornDownAfterTheServicesLogsNothing) {
    auto services = std::make_unique<GameServices>(app);
    GameObject* box = scene().CreateObject("uiMessageBox");
    box->AddComponent<uiMessageBox>();
    // The order is the point of the test: the services go first, and the box view is destroyed
    // later with the scene, when its MsgBoxControl is gone.
    services.reset();
    // Leaves only what the teardown of the scene logs.
    Log::ClearCaptured();
    scene().DestroyAll();
    EXPECT_EQ(ErrorsBesidesInertSdk(), std::vector<std::string>{});
}
}  // namespace
