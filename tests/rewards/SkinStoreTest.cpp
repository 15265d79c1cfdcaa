/*
 * Drives the skin store in the real menu scene and checks its widgets together with the player
 * data and the stored settings, since a purchase or a change of look has to reach all three. The
 * 16 look ids form four groups of four: id / 4 picks the group and id % 4 the look within it, with
 * ids 0, 4, 8 and 12 standing for the characters themselves. Display and purchase tests centre a
 * look and press the store's buttons, while the draw and affordability tests call the store's
 * methods directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/images/Resources.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Text.h"
#include "field/PlayerCtr.h"
#include "rewards/SkinCatalog.h"
#include "rewards/StoreFixture.h"

namespace {

TEST_F(StoreTest, FreshInstallOwnsAndUsesTheFirstCat) {
    EXPECT_TRUE(Owned(0));
    for (int id = 1; id < 16; ++id) EXPECT_FALSE(Owned(id)) << id;
    EXPECT_EQ(data->currentSkinIDOnUse, 0);
    OpenAt(0);
    EXPECT_TRUE(store->haveSkinIMG->enabled());
    EXPECT_TRUE(store->Light->enabled());
    // Id 0 is both owned and in use, so there is nothing left to press: Use is disabled and Buy is
    // hidden.
    EXPECT_FALSE(store->useSkinBtn->interactable);
    EXPECT_FALSE(Active(store->buySkinBtn));
    // Sixteen ids less the one owned at the start.
    EXPECT_EQ(store->dontHaveSkinID.size(), 15u);
}

TEST_F(StoreTest, BuyIsInteractableExactlyFromThePrice) {
    struct Case {
        int id, gold;
        bool affordable;
    } cases[] = {{4, 200, true}, {4, 199, false}, {5, 400, true}, {7, 1599, false}, {7, 1600, true}};
    for (const Case& c : cases) {
        // Id 4 comes twice in a row, at 200 and then 199 gold. Without the detour through id 0 it
        // would still be centred from the first pass, and its buttons could keep the state worked
        // out for 200.
        SetGold(c.gold);
        OpenAt(0);  // the centred cell's state is set up as it comes to the centre
        OpenAt(c.id);
        EXPECT_TRUE(Active(store->buySkinBtn)) << c.id;
        EXPECT_EQ(store->buySkinBtn->interactable, c.affordable) << c.id << " at " << c.gold;
        EXPECT_EQ(store->canUseFrame->interactable, c.affordable);
        EXPECT_EQ(store->canUnLockIMG[size_t(c.id)]->sprite, c.affordable ? view->canBuy : view->cantBuy);
        EXPECT_EQ(store->allAnimator[size_t(c.id)]->enabled(), c.affordable);
        EXPECT_FALSE(store->Light->enabled());
        EXPECT_FALSE(store->useSkinBtn->interactable);
    }
}

TEST_F(StoreTest, PurchaseEventOnlyAbove200) {
    struct Case {
        int id;
        // A null event means the purchase must succeed without reporting any price, as for id 4 at
        // 200.
        const char* event;
    } cases[] = {{4, nullptr}, {5, "button_click_buy400"}, {6, "button_click_buy800"}};
    for (const Case& c : cases) {
        // Gold is refilled on each pass, so the purchases don't add up: id 6 costs 800 and leaves
        // 200.
        SetGold(1000);
        OpenAt(c.id);
        // The event list keeps growing, so its length marks where this purchase starts. It is
        // taken after OpenAt, so the store's first open event falls before the mark and a
        // button_click_pifu found later must come from the refresh.
        size_t before = TrackEventPlugin::EventNames().size();
        store->buySkinBtn->Click();
        EXPECT_TRUE(Owned(c.id));
        EXPECT_EQ(data->PlayerHaveGoldCoin(), 1000 - store->skinPrice[size_t(c.id)]);
        EXPECT_EQ(app.settings().GetInt(SaveKey::GoldCoin), 1000 - store->skinPrice[size_t(c.id)]);
        std::vector<std::string> after(TrackEventPlugin::EventNames().begin() + long(before),
                                       TrackEventPlugin::EventNames().end());
        // rfind with position 0 matches only at the start of the string, so this is a prefix test.
        // It catches a buy event of any price, not just the expected one.
        bool bought = std::any_of(after.begin(), after.end(),
                                  [](const std::string& e) { return e.rfind("button_click_buy", 0) == 0; });
        EXPECT_EQ(bought, c.event != nullptr) << c.id;
        if (c.event) {
            EXPECT_NE(std::find(after.begin(), after.end(), c.event), after.end());
        }
        // The skin page announces it; the store refreshed (its open event again).
        EXPECT_TRUE(view->getSthItemPanel->activeSelf());
        EXPECT_TRUE(view->getSkinBG->activeSelf());
        EXPECT_NE(std::find(after.begin(), after.end(), "button_click_pifu"), after.end());
        EXPECT_EQ(view->mainGoldCoinTxt->text, std::to_string(data->PlayerHaveGoldCoin()));
    }
}

TEST_F(StoreTest, ASkinOfAnUnownedCharacterCanBeBoughtWithoutTheCharacter) {
    SetGold(500);
    // Id 9 is the second look of the group that starts at 8, and character 8 is not owned.
    OpenAt(9);
    ASSERT_TRUE(store->buySkinBtn->interactable);
    store->buySkinBtn->Click();
    EXPECT_TRUE(Owned(9));
    EXPECT_FALSE(Owned(8));
    Frames(1);
    EXPECT_FALSE(Active(store->buySkinBtn));
    EXPECT_TRUE(store->useSkinBtn->interactable);
}

// The seven-day gift's look is shown as that gift: no price on its card and
// its marker in the place of Buy, whatever the gold.
TEST_F(StoreTest, TheGiftLookShowsItsMarkerAndStaysOutOfReach) {
    SetGold(100000);
    OpenAt(3);
    EXPECT_TRUE(store->specialBtn->gameObject()->activeSelf());
    // The price lies above even the 100000 gold set here, yet the number must not show on the
    // card.
    EXPECT_EQ(store->skinPrice[3], 999999);
    EXPECT_FALSE(Active(store->buySkinBtn)) << "no Buy for a look that is not for sale";
    EXPECT_FALSE(Active(store->shortOfGoldBtn));
    EXPECT_FALSE(Active(store->useSkinBtn)) << "the marker alone takes the buttons' place";
    auto* label = store->panel->FindChild("SkinView/Group0/Item3/Price/NeedMoney")->GetComponent<Text>();
    EXPECT_EQ(label->text.find("999999"), std::string::npos) << label->text;
    store->scrollView->MoveByIndex(2);
    Frames(1);
    EXPECT_FALSE(store->specialBtn->gameObject()->activeSelf());
    EXPECT_TRUE(Active(store->useSkinBtn));
    // Own changes the stored key alone, so the look is centred again for the store to take the new
    // ownership into account.
    Own(3);
    store->scrollView->MoveByIndex(3);
    Frames(1);
    EXPECT_FALSE(store->specialBtn->gameObject()->activeSelf());
}

TEST_F(StoreTest, PriceLabelsShowTheTable) {
    for (int id = 0; id < 16; ++id) {
        if (id == SkinCatalog::kGiftOnlySkin) continue;  // not for sale
        // Id 13, for example, gives Group3/Item1.
        std::string path = "SkinView/Group" + std::to_string(id / 4) + "/Item" + std::to_string(id % 4) +
                           "/Price/NeedMoney";
        GameObject* g = store->panel->FindChild(path);
        ASSERT_NE(g, nullptr) << path;
        EXPECT_EQ(g->GetComponent<Text>()->text, std::to_string(store->skinPrice[size_t(id)]));
    }
}

// A tap on Buy disabled for want of gold says in the notice how much is missing.
TEST_F(StoreTest, ATapOnBuyWithTooLittleGoldSaysHowMuchIsMissing) {
    struct Case {
        int gold, id;
        // The notice shows price less gold: 400 - 150 = 250 for id 5, and 400 - 399 = 1 for id 13.
        const char* notice;  // nullptr: Buy is enabled and nothing covers it
    } cases[] = {{150, 5, "You need 250 more gold."}, {0, 4, "You need 200 more gold."},
                 {399, 13, "You need 1 more gold."}, {400, 13, nullptr}};
    for (const Case& c : cases) {
        SetGold(c.gold);
        // Hidden first, so a notice left open by an earlier case can't satisfy the check below.
        ctr->adsWrongPanel->SetActive(false);
        OpenAt(c.id);
        EXPECT_EQ(store->buySkinBtn->interactable, c.notice == nullptr) << c.gold;
        EXPECT_EQ(Active(store->shortOfGoldBtn), c.notice != nullptr) << c.gold;
        if (!c.notice) continue;
        store->shortOfGoldBtn->Click();
        EXPECT_TRUE(ctr->adsWrongPanel->activeSelf());
        EXPECT_EQ(ctr->adsTxt->text, c.notice);
        EXPECT_FALSE(Owned(c.id));
        EXPECT_EQ(data->PlayerHaveGoldCoin(), c.gold);
        store->closeBtn->Click();
    }
}

TEST_F(StoreTest, UsePutsTheLookInUseAndChangesThePlayerAtOnce) {
    Own(6);
    OpenAt(6);
    ASSERT_TRUE(store->useSkinBtn->interactable);
    store->useSkinBtn->Click();
    EXPECT_EQ(data->currentSkinIDOnUse, 6);
    EXPECT_EQ(app.settings().GetInt(SaveKey::SkinIDOnUSe), 6);
    EXPECT_FALSE(store->panel->activeSelf());
    // Calling front() on an empty vector is undefined, so the test has to stop here if no frames
    // were loaded.
    ASSERT_FALSE(player->idleAni1.empty());
    EXPECT_EQ(player->idleAni1.front()->image, Resources::LoadAll("Sprites/Animal_Dog3Sprite/Idle1").front()->image);
    EXPECT_EQ(ctr->gameState, GameStateEnum::MENU);
}

TEST_F(StoreTest, BackClosesTheStoreFromTheMenu) {
    OpenAt(5);
    store->closeBtn->Click();
    EXPECT_FALSE(store->panel->activeSelf());
    EXPECT_EQ(ctr->gameState, GameStateEnum::MENU);
}

TEST_F(StoreTest, CheckEnoughtMoneyLooksAtUnownedLooksFromId1) {
    SetGold(199);
    EXPECT_FALSE(store->CheckEnoughtMoney());
    SetGold(200);
    EXPECT_TRUE(store->CheckEnoughtMoney());
    // Gold is still 200, so the answer turns false through ownership alone.
    for (int id : {4, 8, 12}) Own(id);
    EXPECT_FALSE(store->CheckEnoughtMoney());  // the rest cost 400 or more
    SetGold(400);
    EXPECT_TRUE(store->CheckEnoughtMoney());
}

TEST_F(StoreTest, CheckSkinPrefersSkinsOfOwnedCharacters) {
    // Three draws for three missing skins: a repeated grant would leave one of ids 1 to 3 unowned.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(store->CheckSkin());
    }
    // Only the cat is owned: its three skins come first, in any order.
    EXPECT_TRUE(Owned(1) && Owned(2) && Owned(3));
    for (int id = 4; id < 16; ++id) EXPECT_FALSE(Owned(id)) << id;
    // None left for owned characters: the draw falls back to any unowned id.
    ASSERT_TRUE(store->CheckSkin());
    int granted = 0;
    // Each owned id adds 1, so the sum shows that the fallback draw granted exactly one look,
    // whichever it was.
    for (int id = 4; id < 16; ++id) granted += Owned(id);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(view->getSkinBG->activeSelf());
}

TEST_F(StoreTest, CheckSkinWithEverythingOwnedGrantsNothingAndZeroesTheCards) {
    for (int id = 0; id < 16; ++id) Own(id);
    // Any count other than 0 would do; it makes the reset visible.
    data->skinItemNum = 13;
    // Entering again lets the store rebuild its list of missing looks, which is now empty.
    store->OnEnterFunc();
    EXPECT_FALSE(store->CheckSkin());
    EXPECT_EQ(data->skinItemNum, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(app.settings().GetInt(SaveKey::SkinNum, -1), 0);
    EXPECT_EQ(view->skinNumTxt->text, "0");
}

TEST_F(StoreTest, CheckSkinSkipsLooksGrantedSinceTheListWasBuilt) {
    // The list was built with all but id 0 missing; now only id 15 is not owned.
    for (int id = 1; id < 15; ++id) Own(id);
    // Ids 1 to 14 are still in the stale list, so this single draw has to pass over them and land
    // on 15.
    for (int round = 0; round < 1; ++round) ASSERT_TRUE(store->CheckSkin());
    EXPECT_TRUE(Owned(15));
    EXPECT_FALSE(store->CheckSkin());
}

TEST_F(StoreTest, CheckAnimalGrantsAnUnownedCharacterAndEndsWhenAllAreOwned) {
    Own(8);
    ASSERT_TRUE(store->CheckAnimal());
    // With 8 owned, the draw may grant 4 or 12, so the test counts them instead of naming one. The
    // second draw must grant the other.
    int owned = Owned(4) + Owned(12);
    EXPECT_EQ(owned, 1);
    ASSERT_TRUE(store->CheckAnimal());
    EXPECT_TRUE(ctr->CheckAnimalAllHave());
    EXPECT_FALSE(store->CheckAnimal());  // ends, granting nothing
    // A character draw must leave the other looks of its group alone.
    for (int id : {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15}) EXPECT_FALSE(Owned(id)) << id;
}

}  // namespace
