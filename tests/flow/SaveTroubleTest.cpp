// Progress earned while the store file cannot be written is kept, shown and
// saved later, and the player is told once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "flow/SaveTroubleTip.h"

namespace {
// Another program's connection to the store file.
struct OtherProgram {
    explicit OtherProgram(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherProgram() { sqlite3_close(db); }
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    int GoldInTheFile() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='WhiskbotGoldCoin'", -1, &st, nullptr);
        int gold = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return gold;
    }
    sqlite3* db = nullptr;
};
}  // namespace

TEST_F(GameSceneTest, GoldEarnedWhileAnotherProgramLocksTheStoreIsKeptAndSavedLater) {
    data->bestScore = 30;
    data->playerHaveGoldCoin = 8;
    app.settings().SetInt(SaveKey::GoldCoin, 8);
    OtherProgram other(dir / "settings.db");
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    StartRun();
    Frames(1);
    ASSERT_GT(app.settings().pendingChanges(), 0u);
    ASSERT_TRUE(ctr->adsWrongPanel->activeSelf());
    EXPECT_EQ(ctr->adsTxt->text, ctr->CurrentIsCN() ? kSaveTroubleTipZh : kSaveTroubleTipEn);
    data->currentScore = 3;
    data->goldCoin = 5;
    Die();
    ASSERT_TRUE(view->overPanel->activeInHierarchy());
    EXPECT_EQ(StoredGold(), 13);
    EXPECT_EQ(other.GoldInTheFile(), 8);
    // Told once: the gold that just failed to reach the file keeps quiet.
    EXPECT_FALSE(ctr->adsWrongPanel->activeSelf());
    ASSERT_TRUE(other.Exec("COMMIT"));
    Frames(Settings::kRetryEvery + 1);
    EXPECT_EQ(app.settings().pendingChanges(), 0u);
    EXPECT_EQ(other.GoldInTheFile(), 13);
}
