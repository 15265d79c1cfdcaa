#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "flow/FlowDataFixture.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "support/ServicesAppFixture.h"

namespace {
// The controller's saved-data methods against the running app's store and
// clock. The controller is not attached to a scene, so only these run; it is
// made the current one, with the services, as its creation would.
class ControllerSaveData : public ServicesAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ServicesAppTest::SetUp());
        Clock::Set(Clock::FromFields({2026, 3, 15, 23, 59, 30}));
        ctr.data = &data;
        ctr.services = services.get();
        GameControll::s_Instance = &ctr;
    }
    Settings& store() { return app.settings(); }

    GameDataBase data;
    GameControll ctr;
};

TEST_F(ControllerSaveData, CheckSaveDataUsesTheAppClockAndKeepsTheDates) {
    store().SetInt("WhisbotDate", 20260314);
    store().SetInt("WhiskbotTodayBestScore", 33);
    ctr.CheckSaveData();
    EXPECT_DOUBLE_EQ(ctr.st, Clock::Now());
    EXPECT_EQ(ctr.dateNowInt, 20260315);
    EXPECT_EQ(ctr.dateHaveInt, 20260315);
    EXPECT_EQ(data.todayBestScore, 0);
    EXPECT_EQ(store().GetString("WhiskbotSecond"), std::to_string((long long)Clock::Now()));
}

// Midnight passes while the game runs: only an explicit check sees the new day,
// and it reports it once.
TEST_F(ControllerSaveData, CheckIsNewDateFollowsTheClockAcrossMidnight) {
    ctr.CheckSaveData();
    EXPECT_FALSE(ctr.CheckIsNewDate());
    Clock::Advance(60);
    EXPECT_TRUE(ctr.CheckIsNewDate());
    EXPECT_EQ(ctr.dateNowInt, 20260316);
    EXPECT_EQ(store().GetInt("WhisbotDate"), 20260316);
    EXPECT_FALSE(ctr.CheckIsNewDate());
    // The next load therefore resets nothing.
    store().SetInt("WhiskbotTodayWheel", 2);
    GameDataBase reloaded;
    ctr.data = &reloaded;
    ctr.CheckSaveData();
    EXPECT_EQ(reloaded.todayWheelBetInt, 2);
}

TEST_F(ControllerSaveData, KeyHelpersWriteTheAppStore) {
    int n = 5;
    ctr.CheckHaveKey("WhiskbotSkinNum", n);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(store().HasKey("WhiskbotSkinNum"));
    ctr.SetPlayerPref("WhiskbotSkinNum", 4);
    ctr.CheckHaveKey("WhiskbotSkinNum", n);
    EXPECT_EQ(n, 4);
    store().SetString("open_uid", "visitor");
    ctr.DeletGameSave();
    EXPECT_EQ(StoreContents(store()), (std::map<std::string, std::string>{{"WhiskbotCheat", "1"}}));
}
}  // namespace
