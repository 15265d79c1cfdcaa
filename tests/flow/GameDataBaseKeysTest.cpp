/*
 * Checks the saved-data rules of GameDataBase one at a time: the day check, the read-or-create
 * helper, the wipe, and the clamping of negative gold. Most tests go through the fixture's store,
 * putting raw keys in, calling one method and comparing both the store and the value handed back.
 * The gold getter test and the key name test need no store.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "flow/FlowDataFixture.h"
#include "flow/GameDataBase.h"

namespace {
using GameDataBaseKeys = StoreTest;

TEST_F(GameDataBaseKeys, CheckIsNewDateComparesAndStoresOnlyForward) {
    struct Case {
        int stored;  // 0: key absent
        int today;
        bool newDay;
        int storedAfter;
        bool wrongClock;  // reported in the error log
    };
    // Distance is counted in calendar days, not by subtracting the numbers: 20260101 against
    // 20251230 differs by 8871 as integers yet is two days ahead, so it stays.
    const Case cases[] = {
        {0, 20260315, true, 20260315, false},         // never started
        {20260315, 20260315, false, 20260315, false}, // same day
        {20260314, 20260315, true, 20260315, false},  // next day
        {20260131, 20260201, true, 20260201, false},  // across a month
        {20260316, 20260315, false, 20260316, false}, // clock moved back: left alone
        {20260317, 20260315, false, 20260317, false}, // two days back still is
        {20260101, 20251230, false, 20260101, false}, // two days across a year
        // More than two days ahead of today: the clock was wrong then.
        {20260318, 20260315, false, 20260315, true},
        {21000101, 20260315, false, 20260315, true},
        {20260102, 20251230, false, 20251230, true},
        {99999999, 20260315, false, 20260315, true},  // no date at all
    };
    for (const Case& c : cases) {
        // The size check below expects a single key and the log check counts lines, so neither may
        // carry over from the previous case.
        store.DeleteAll();
        Log::ClearCaptured();
        if (c.stored) store.SetInt("WhisbotDate", c.stored);
        // No case expects -1, so a call that leaves the argument unwritten fails even when the
        // store does not change.
        int dateHaveInt = -1;
        EXPECT_EQ(GameDataBase::CheckIsNewDate(store, c.today, dateHaveInt), c.newDay) << c.stored << "->" << c.today;
        EXPECT_EQ(store.GetInt("WhisbotDate"), c.storedAfter) << c.stored << "->" << c.today;
        EXPECT_EQ(dateHaveInt, c.storedAfter);
        EXPECT_EQ(store.All().size(), 1u);
        ASSERT_EQ(Log::ErrorLines().size(), c.wrongClock ? 1u : 0u) << c.stored << "->" << c.today;
        if (c.wrongClock) {
            EXPECT_NE(Log::ErrorLines()[0].find(std::to_string(c.stored)), std::string::npos) << Log::ErrorLines()[0];
        }
    }
}

TEST_F(GameDataBaseKeys, CheckHaveKeyReadsOrCreatesZero) {
    store.SetInt("WhiskbotSkinNum", -4);
    int num = 99;
    GameDataBase::CheckHaveKey(store, "WhiskbotSkinNum", num);
    EXPECT_EQ(num, -4);

    // 99 is neither the stored number nor zero, so a helper that skips the assignment is caught.
    num = 99;
    GameDataBase::CheckHaveKey(store, "WhiskbotAnimalNum", num);
    EXPECT_EQ(num, 0);
    ASSERT_TRUE(store.HasKey("WhiskbotAnimalNum"));
    // The fallback 7 would come back if the key were absent; 0 shows that the zero was really
    // written.
    EXPECT_EQ(store.GetInt("WhiskbotAnimalNum", 7), 0);
}

TEST_F(GameDataBaseKeys, DeletGameSaveLeavesOnlyTheCheatSwitch) {
    store.SetInt("WhiskbotGoldCoin", 300);
    store.SetInt(SaveKey::HasSkin(3), 3);
    store.SetString("open_uid", "visitor-1");
    store.SetString("TrackingReg", "device");
    GameDataBase::DeletGameSave(store);
    // Identity and tracking keys go along with the game's own, and the switch was not stored
    // beforehand, so the wipe itself creates it.
    EXPECT_EQ(StoreContents(store), (std::map<std::string, std::string>{{"WhiskbotCheat", "1"}}));
}

TEST(GameDataBaseGold, ReadsClampNegativeGoldToZeroInTheField) {
    struct Case {
        int stored, read;
    };
    for (Case c : {Case{-25, 0}, Case{0, 0}, Case{40, 40}}) {
        GameDataBase data;
        data.playerHaveGoldCoin = c.stored;
        data.goldCoin = c.stored;
        // The getter must run before the field is compared, because reading is what writes the
        // clamped value back: -25 becomes 0 in the field too.
        EXPECT_EQ(data.PlayerHaveGoldCoin(), c.read);
        EXPECT_EQ(data.playerHaveGoldCoin, c.read);
        EXPECT_EQ(data.GoldCoin(), c.read);
        EXPECT_EQ(data.goldCoin, c.read);
    }
    // Writing keeps the value as given; the next read clamps it.
    GameDataBase data;
    data.GoldCoin(-3);
    EXPECT_EQ(data.goldCoin, -3);
    EXPECT_EQ(data.GoldCoin(), 0);
}

TEST_F(GameDataBaseKeys, StoredNegativeGoldLoadsAndReadsAsZero) {
    // A stored date equal to today makes this a same-day load.
    store.SetInt("WhisbotDate", 20260315);
    store.SetInt("WhiskbotGoldCoin", -120);
    GameDataBase data;
    int dateHaveInt = 0;
    data.CheckSaveData(store, 1e9, 20260315, dateHaveInt);
    EXPECT_EQ(data.PlayerHaveGoldCoin(), 0);
    EXPECT_EQ(data.playerHaveGoldCoin, 0);
}

TEST(SaveKeyNames, IndexedKeysUseDecimalSuffixes) {
    EXPECT_EQ(SaveKey::Gift(6), "WhiskbotGift6");
    EXPECT_EQ(SaveKey::HasSkin(15), "WhiskbotHasSkin_15");
}
}  // namespace
