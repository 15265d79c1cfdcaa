/*
 * Checks the game's screens from outside, by running the built game on short scripts and reading
 * its JSON answers and pictures. The first test sends one query for each path in a table and
 * expects every object to be found. The second plays to five screens, each in a run of its own,
 * and checks the state the game ends in and that the saved picture is more than a near-empty
 * frame. A path renamed in the scene has to be renamed in the table too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/GameRun.h"
#include "support/ShotColours.h"

namespace {

// Every object the view looks up, as a script path from the GameView object.
const char* const kViewPaths[] = {
    "Canvas/MenuView", "Canvas/GameView", "Canvas/OverView", "Canvas/GameView/Cheat",
    "Canvas/MenuView/BestScoreIMG/BestScore", "Canvas/GlobleGold/Text", "Canvas/MenuView/Play",
    "Canvas/MenuView/SkinProcess", "Canvas/MenuView/AnimalProcess",
    "Canvas/MenuView/SkinProcess/ProcessView/Contain/Process",
    "Canvas/MenuView/AnimalProcess/ProcessView/Contain/Process", "Canvas/MenuView/SkinProcess/ProcessView/Num",
    "Canvas/MenuView/AnimalProcess/ProcessView/Num", "Canvas/MenuView/SkinBtn", "Canvas/MenuView/AnimalBtn",
    "Canvas/MenuView/Rank", "Canvas/GetItem", "Canvas/GetItem/GetItems", "Canvas/GetItem/GetItems/ItemTxtIMG",
    "Canvas/GetItem/GetItems/ItemTxtIMG/IMG", "Canvas/GetItem/GetItems/ItemTxtIMG/Num",
    "Canvas/MenuView/CardGiftBG/CardAni", "Canvas/MenuView/CardGiftBG/CardAni2", "Canvas/GetItem/GetSkin",
    "Canvas/MenuView/CardGiftBG", "Canvas/GetItem/GetSkin/NewSkin", "Canvas/GetItem/GetSkin/Btn",
    "Canvas/GameView/Gold", "Canvas/GameView/Gold/Text", "Canvas/MenuView/Setting", "Canvas/MenuView/Skin",
    "Canvas/MenuView/Wheel", "Canvas/MenuView/Gift7Day", "Canvas/OverView/BG/OverPanel/IMG/TakeReWard",
    "Canvas/GameView/Pause", "Canvas/PausePanel/BackToPlay", "Canvas/PausePanel/BackToMain",
    "Canvas/PausePanel/Restart", "GamePanel/Canvas", "GamePanel/Canvas/FloorNumTxt", "Canvas/GameView/Warning",
    "GamePanel/SceneGroup/EnemyGroup", "Canvas/MenuView/7DayGiftPanel", "Canvas/MenuView/SettingPanel",
    "Canvas/MenuView/SettingPanel/CreditBG/IMG", "Canvas/OverView/BG/AdPanel",
    "Canvas/OverView/BG/AdPanel/WatchAds", "Canvas/OverView/BG/AdPanel/GiveUp",
    "Canvas/MenuView/SettingPanel/IMG/Music", "Canvas/MenuView/SettingPanel/IMG/Effect", "Canvas/SkinPanel",
    "Canvas/OverView/BG/OverPanel/Main", "Canvas/OverView/BG/OverPanel/Restart",
    "Canvas/OverView/BG/OverPanel/Share", "Canvas/OverView/BG/OverPanel/Rank",
    "Canvas/OverView/BG/OverPanel/BestScoreIMG/BestScore", "Canvas/OverView/BG/OverPanel/CurrentScore",
    "Canvas/OverView/BG/OverPanel/IMG/TakeReWard/DeadGiftTxt", "Canvas/GameView/ReWard/Contain",
    "Canvas/OverView/BG/OverPanel/BestScoreIMG", "Canvas/OverView/BG/OverPanel/CurrentBestScoreIMG",
    "Canvas/OverView/BG/OverPanel/IMG/PlayerAni", "Canvas/GameView/DownPos", "Canvas/GameView/DownHoldPos",
    "GamePanel/ScoreCanvas/BestScore/Text", "GamePanel/ScoreCanvas/TodayBest/Text",
    "GamePanel/ScoreCanvas/LastScore/Text", "GamePanel/ScoreCanvas/BestScore", "GamePanel/ScoreCanvas/TodayBest",
    "GamePanel/ScoreCanvas/LastScore", "GamePanel/ReviveCard", "Canvas/GameView/ReWard/Revive",
    "Canvas/OverView/BG/OverPanel/IMG2/Gold/Text", "Canvas/OverView/BG/OverPanel/IMG2/AdsGoldx2",
    "Canvas/OverView/BG/OverPanel/PlayerHaveGold/Text", "Canvas/OverView/BG/OverPanel/Store",
    "Canvas/OverView/BG/OverPanel/Store/RedTip", "Canvas/GameView/Cheat/AddScore",
    "Canvas/GameView/Cheat/RemoveScore", "Canvas/GameView/Cheat/TopEnemy", "Canvas/GameView/Cheat/WuDi",
    "Canvas/GameView/Cheat/ReviveCard", "Canvas/GameView/Cheat/Catcan", "Canvas/GameView/Cheat/DeletScore",
    "Canvas/GameView/Cheat/AddSkinItem", "Canvas/GameView/Cheat/AddAnimalItem",
    "Canvas/GameView/Cheat/InputSkinNum", "Canvas/GameView/Cheat/SureSkinNum",
    // The panels the scene provides.
    "MenuPanel", "GamePanel", "Canvas/PausePanel", "Canvas/OverView/BG/OverPanel",
};

// Being found is all that is asked; the "active" field is not read, so an object that is hidden at
// start-up still passes.
TEST(ViewScenario, EveryViewPathAnswersAQuery) {
    TempDir dir;
    std::string script;
    // All queries share frame 2, one line each, such as "2 query Canvas/MenuView". Frames(4) runs
    // past that frame, so they can be answered before the game exits.
    for (const char* p : kViewPaths) script += "2 query " + std::string(p) + "\n";
    GameRun run = RunGame(dir, script, Frames(4));
    ASSERT_EQ(run.exitCode, 0);
    for (const char* p : kViewPaths) {
        auto q = run.query(p);
        // No answer at all stops the test here, while an answer with "found" false lets the loop
        // go on, so a single run can list several missing objects.
        ASSERT_TRUE(q.is_object()) << p;
        EXPECT_EQ(q["found"], true) << p;
    }
    EXPECT_TRUE(GameErrors(run.last()).empty()) << GameErrors(run.last());
}

// The cases fill this struct by position, so a new or moved field means changing every row.
struct ShotCase {
    const char* name;
    const char* script;
    // Has to lie far enough past the last tap for the screen to appear: the pause case taps at 90
    // and ends at 110.
    int frames;
    const char* language;
    // The "fsmState" expected in the run's last JSON line. A panel need not have a state of its
    // own: with the settings open it is still "Menu".
    const char* fsm;
};

TEST(ViewScenario, ScreenshotsOfEveryScreenHaveContent) {
    const ShotCase cases[] = {
        {"start", "", 30, "zh-CN", "screen"},
        {"menu", "20 tap Canvas/StartScreen\n", 60, "en", "Menu"},
        {"settings", "20 tap Canvas/StartScreen\n45 tap Canvas/MenuView/Setting\n", 70, "zh-CN", "Menu"},
        {"play", "20 tap Canvas/StartScreen\n45 tap Canvas/MenuView/Play\n", 120, "en", "Play"},
        {"pause", "20 tap Canvas/StartScreen\n45 tap Canvas/MenuView/Play\n90 tap Canvas/GameView/Pause\n", 110,
         "zh-CN", "ad"},
    };
    for (const ShotCase& c : cases) {
        // A new data folder for each case keeps one run's saved progress out of the next.
        TempDir dir;
        std::string shot = dir / (std::string(c.name) + ".png");
        GameRun run = RunGame(dir, c.script, Frames(c.frames).Language(c.language).Screenshot(shot));
        ASSERT_EQ(run.exitCode, 0) << c.name;
        // A picture of the wrong screen could also have plenty of colours, so the state is checked
        // as well as the picture.
        EXPECT_EQ(run.last()["fsmState"], c.fsm) << c.name;
        // Checked before the picture is read, so a screenshot that was not written is reported as
        // that and not as a lack of colours.
        ASSERT_TRUE(std::filesystem::exists(shot)) << c.name;
        // A picture filled with one colour counts 1 and fails; exactly 60 fails too, as the test
        // is strictly greater.
        EXPECT_GT(DistinctColours(shot), 60) << c.name;
    }
}

}  // namespace
