// The skin store through the built game: buying a dog look from the menu,
// putting it in use and playing with it; the store from the results screen
// returns to the menu when a look is put in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"
#include "scenario/StoreSwipes.h"

using namespace fieldrun;

namespace {

// A vertical swipe to the next character, then a horizontal one to its next look.
const char* kToLook5 = R"(
    50 down 540 960
    52 move 540 1060
    54 move 540 1160
    56 up
    80 down 540 960
    82 move 440 960
    84 move 340 960
    86 up
)";

// The whole event name has to match, so "button_click_buy" would not find "button_click_buy400". A
// const json object does not gain a missing key through operator[], so the dump must already have
// an "events" entry.
bool HasEvent(const nlohmann::json& d, const std::string& name) {
    return std::find(d["events"].begin(), d["events"].end(), name) != d["events"].end();
}

// One run carries the whole purchase, and each dump checks a stage that the next one builds on:
// look centred (110), bought (116), in use (124), played with (200). The first dump to fail points
// at the step that broke.
TEST(StoreScenario, BuyADogLookFromTheMenuUseItAndPlayWithIt) {
    TempDir dir;
    SeedStore(dir, {{"WhiskbotGoldCoin", 1000}});
    // The first literal is wrapped in std::string because a literal and the pointer kToLook5
    // cannot be added. The last swipe ends at frame 86, which leaves the carousel 24 frames before
    // the dump at 110.
    GameRun run = RunGame(dir, std::string("15 tap Canvas/StartScreen\n30 tap Canvas/MenuView/Skin\n") + kToLook5 + R"(
        110 dump
        112 tap Canvas/SkinPanel/Buy
        116 dump
        120 tap Canvas/GetItem/GetSkin/Btn
        124 dump
        140 tap Canvas/MenuView/Play
        200 dump
    )", Frames(202));
    ASSERT_EQ(run.exitCode, 0);

    const auto& centred = DumpAt(run, 110);
    EXPECT_EQ(centred["store"]["open"], true);
    // The vertical swipe gives group 1 and the horizontal one item 1; together they are look 5.
    EXPECT_EQ(centred["carousel"]["group"], 1);
    EXPECT_EQ(centred["carousel"]["item"], 1);
    EXPECT_EQ(centred["store"]["centred"], 5);
    EXPECT_EQ(centred["store"]["buyInteractable"], true);
    EXPECT_EQ(centred["store"]["useInteractable"], false);

    const auto& bought = DumpAt(run, 116);
    EXPECT_TRUE(bought["stored"].contains("WhiskbotHasSkin_5"));
    EXPECT_EQ(bought["gold"], 600);
    // Stored values are dumped as strings while "gold" is a number, and json never treats "600"
    // and 600 as equal. Both come from 1000 - 400.
    EXPECT_EQ(bought["stored"]["WhiskbotGoldCoin"], "600");
    // Look 0 is owned without being seeded. Arrays compare in order, so 0 has to come before 5.
    EXPECT_EQ(bought["ownedSkins"], nlohmann::json::array({0, 5}));
    EXPECT_EQ(bought["popup"]["open"], true);
    EXPECT_EQ(bought["popup"]["page"], "skin");
    EXPECT_EQ(bought["popup"]["skinId"], 5);
    EXPECT_TRUE(HasEvent(bought, "button_click_buy400"));

    const auto& used = DumpAt(run, 124);
    EXPECT_EQ(used["skinOnUse"], 5);
    EXPECT_EQ(used["stored"]["WhiskbotSkinIDOnUSe"], "5");
    // The popup's button closes the store as well as the popup, so the script taps the menu's Play
    // at 140 with no Back tap between.
    EXPECT_EQ(used["popup"]["open"], false);
    EXPECT_EQ(used["store"]["open"], false);

    const auto& playing = DumpAt(run, 200);
    EXPECT_EQ(playing["gameState"], "PLAY");
    EXPECT_EQ(playing["skinOnUse"], 5);
    EXPECT_EQ(playing["playerLook"], "Animal_Dog2Sprite");
}

TEST(StoreScenario, UseFromTheResultsScreensStoreReturnsToTheMenu) {
    TempDir dir;
    // The seeded value is 0, yet the look can be put in use below: having the key is what makes it
    // owned.
    SeedStore(dir, {{"WhiskbotHasSkin_1", 0}});
    // After the swipe at 150 the player gets no more input and has to die before frame 940. The
    // swipe at 980 has the shape of SwipesLeft(1), moved to the results screen's store, and
    // centres look 1 for the tap on Use.
    GameRun run = RunGame(dir, std::string(kIntoRun) + R"(
        150 down 540 700
        152 move 540 300
        156 up
        940 dump
        950 tap Canvas/OverView/BG/OverPanel/Store
        960 dump
        980 down 540 960
        982 move 440 960
        984 move 340 960
        986 up
        1010 tap Canvas/SkinPanel/Use
        1012 dump
        1030 dump
    )", Frames(1032));
    ASSERT_EQ(run.exitCode, 0);
    // Everything after this needs the results screen, as its Store button is tapped at 950;
    // stopping here keeps a slower death from showing up as store failures.
    ASSERT_EQ(DumpAt(run, 940)["gameState"], "OVER") << "the lingering player no longer dies in time";
    const auto& open = DumpAt(run, 960);
    EXPECT_EQ(open["store"]["open"], true);
    EXPECT_TRUE(HasEvent(open, "button_click_pifu"));
    const auto& used = DumpAt(run, 1012);
    EXPECT_EQ(used["skinOnUse"], 1);
    EXPECT_TRUE(HasEvent(used, "button_click_changepifu"));
    // The look is checked 2 frames after the tap on Use, the return to the menu 20 frames after
    // it.
    const auto& menu = DumpAt(run, 1030);
    EXPECT_EQ(menu["gameState"], "MENU");
    EXPECT_EQ(menu["fsmState"], "Menu");
    EXPECT_EQ(menu["store"]["open"], false);
    EXPECT_EQ(menu["skinOnUse"], 1);
}

// A save holding character cards with every character owned: at start-up
// they are skin cards, and twelve of them offer the skin redeem.
TEST(StoreScenario, CharacterCardsHeldWithEveryCharacterOwnedAreSkinCardsAtStartUp) {
    TempDir dir;
    // Look 5 being group 1, item 1 fits four looks to a character, so 4, 8 and 12 are the first
    // looks of the other three characters; look 0 needs no seeding.
    SeedStore(dir, {{"WhiskbotHasSkin_4", 0}, {"WhiskbotHasSkin_8", 0}, {"WhiskbotHasSkin_12", 0},
                    {"WhiskbotAnimalNum", 9}, {"WhiskbotSkinNum", 3}});
    GameRun run = RunGame(dir, "15 tap Canvas/StartScreen\n30 dump\n31 query Canvas/MenuView/SkinBtn\n"
                               "31 query Canvas/MenuView/AnimalBtn\n", Frames(40));
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json& d = DumpAt(run, 30);
    EXPECT_EQ(d["animalItemNum"], 0);
    // 9 character cards + 3 skin cards = 12. The stored strings below show that the change has
    // been saved too, not just made in memory.
    EXPECT_EQ(d["skinItemNum"], 12);
    EXPECT_EQ(d["stored"]["WhiskbotAnimalNum"], "0");
    EXPECT_EQ(d["stored"]["WhiskbotSkinNum"], "12");
    EXPECT_EQ(run.query("Canvas/MenuView/SkinBtn")["active"], true);
    EXPECT_EQ(run.query("Canvas/MenuView/AnimalBtn")["active"], false);
}

// A tap on Buy disabled for want of gold answers with the gold missing; the
// seven-day gift's look shows that gift where a price and Buy would be.
TEST(StoreScenario, BuyShortOfGoldSaysWhatIsMissingAndTheGiftLookShowsNoPrice) {
    // Look 1 costs 400 gold and the save holds 150, so both notices must name 400 - 150 = 250.
    const struct {
        const char* language;
        const char* notice;
    } cases[] = {{"en", "You need 250 more gold."}, {"zh-CN", "金币不足，还差250金币。"}};
    const std::filesystem::path keep = std::filesystem::path(WHISKBOT_SHOTS_DIR) / "store";
    std::filesystem::create_directories(keep);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        {
            // The inner block ends this run's folder and results before the second run declares
            // its own under the same names.
            TempDir dir;
            SeedStore(dir, {{"WhiskbotGoldCoin", 150}});
            // The dump at 110 shows Buy disabled on the frame it is tapped; the notice is read 3
            // frames later, on the last frame of the run.
            const std::string script = "15 tap Canvas/StartScreen\n30 tap Canvas/MenuView/Skin\n" + SwipesLeft(1) +
                                       "110 dump\n110 tap Canvas/SkinPanel/Buy\n113 query Canvas/AdsWrongPanel/Text\n"
                                       "113 dump\n";
            GameRun run = RunGame(dir, script, Frames(114).Language(c.language).Screenshot(dir / "shot.png"));
            ASSERT_EQ(run.exitCode, 0);
            EXPECT_EQ(DumpAt(run, 110)["store"]["centred"], 1);
            EXPECT_EQ(DumpAt(run, 110)["store"]["buyInteractable"], false);
            const nlohmann::json tip = run.query("Canvas/AdsWrongPanel/Text");
            EXPECT_EQ(tip["active"], true);
            EXPECT_EQ(tip["text"], c.notice);
            EXPECT_EQ(DumpAt(run, 113)["gold"], 150);
            // The picture is copied out of the run's own folder. Without overwrite_existing,
            // copy_file would throw on a second test run, when the target is already there.
            std::filesystem::copy_file(dir / "shot.png", keep / ("short-" + std::string(c.language) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        TempDir dir;
        SeedStore(dir, {{"WhiskbotGoldCoin", 150}});
        // Three swipes start at frames 50, 80 and 110, the last ending at 116, so the carousel has
        // 34 frames to reach look 3 before the checks at 150.
        const std::string script = "15 tap Canvas/StartScreen\n30 tap Canvas/MenuView/Skin\n" + SwipesLeft(3) +
                                   "150 dump\n150 query Canvas/SkinPanel/Buy\n150 query Canvas/SkinPanel/SpecialBtn\n";
        GameRun run = RunGame(dir, script, Frames(151).Language(c.language).Screenshot(dir / "shot.png"));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(DumpAt(run, 150)["store"]["centred"], 3);
        EXPECT_EQ(run.query("Canvas/SkinPanel/Buy")["active"], false);
        EXPECT_EQ(run.query("Canvas/SkinPanel/SpecialBtn")["active"], true);
        std::filesystem::copy_file(dir / "shot.png", keep / ("gift-look-" + std::string(c.language) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
