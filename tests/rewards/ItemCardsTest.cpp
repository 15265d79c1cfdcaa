/*
 * Follows skin and character cards from being won to being redeemed for a look. The counts live in
 * data and in the settings, and SkinAnimalItemTxt brings gauges and buttons into line with them. A
 * redeem plays a card animation first, then takes ten cards, grants a look and shows the skin
 * page, so tests wait out the animation before checking. Once all characters are owned, character
 * cards turn into skin cards, whichever way the last one was gained.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/IdlePlayer.h"
#include "rewards/StoreFixture.h"

namespace {

using ItemCardsTest = StoreTest;

// Reads the object's own flag, so a hidden parent makes no difference.
bool Shown(Component* c) { return c->gameObject()->activeSelf(); }

TEST_F(ItemCardsTest, TwoSkinCardsMoveTheBarAndOpenTheCardsPage) {
    ctr->ChangeSkinItem(2);
    EXPECT_EQ(data->skinItemNum, 2);
    EXPECT_EQ(app.settings().GetInt(SaveKey::SkinNum), 2);
    // The gauge fills by a tenth for each card: 2 / 10 = 0.2.
    EXPECT_FLOAT_EQ(view->skinProcess->fillAmount, 0.2f);
    EXPECT_EQ(view->skinNumTxt->text, "2");
    EXPECT_TRUE(view->getSthItemPanel->activeSelf());
    EXPECT_TRUE(view->getItemsBG->activeSelf());
    EXPECT_FALSE(view->getSkinBG->activeSelf());
    EXPECT_EQ(view->getItemsNumTxt->text, "2");
    EXPECT_EQ(view->itemIMG->sprite, view->skinitemIMG);
    EXPECT_EQ(view->itemTxt->sprite, view->skinItemTxt);

    ctr->ChangeAnimalItem(3);
    EXPECT_EQ(app.settings().GetInt(SaveKey::AnimalNum), 3);
    EXPECT_FLOAT_EQ(view->animalProcess->fillAmount, 0.3f);
    EXPECT_EQ(view->itemIMG->sprite, view->animaItemIMg);
    EXPECT_EQ(view->itemTxt->sprite, view->animalItemTxt);
}

TEST_F(ItemCardsTest, RedeemButtonTakesTheGaugesPlaceFromTenCards) {
    struct Case {
        int skin, animal;
        bool skinBtn, animalBtn;
    } cases[] = {{9, 9, false, false}, {10, 10, true, true}, {25, 0, true, false}};
    for (const Case& c : cases) {
        // The counts are written directly, past ChangeSkinItem and ChangeAnimalItem, so
        // SkinAnimalItemTxt has to be called to redraw. Nine cards still show the gauge, ten show
        // the button.
        data->skinItemNum = c.skin;
        data->animalItemNum = c.animal;
        ctr->SkinAnimalItemTxt();
        EXPECT_EQ(Shown(view->getSkinItemBtn), c.skinBtn) << c.skin;
        EXPECT_EQ(view->skinProcessOBJ->activeSelf(), !c.skinBtn);
        EXPECT_EQ(Shown(view->getAnimalItemBtn), c.animalBtn) << c.animal;
        EXPECT_EQ(view->animaProcessOBJ->activeSelf(), !c.animalBtn);
    }
}

TEST_F(ItemCardsTest, TwelveCardsRedeemToTwoWithTheCardAnimation) {
    ctr->ChangeSkinItem(12);
    EXPECT_FLOAT_EQ(view->skinProcess->fillAmount, 1.2f);  // the image shows a full bar
    EXPECT_EQ(view->skinNumTxt->text, "12");
    size_t frames = view->cardAni.size();
    // At least eight frames make the animation run 2.8 s or more, long enough for the second press
    // to fall inside it.
    ASSERT_GE(frames, 8u);
    view->getSkinItemBtn->Click();
    Frames(1);
    EXPECT_TRUE(view->cardAniPar->activeSelf());
    EXPECT_TRUE(Shown(view->cardAniSpr));
    view->getSkinItemBtn->Click();  // a second press while it runs is refused
    // The redeem takes 2 s plus 0.1 s for each frame of the list; the last 0.2 s is margin. Eight
    // frames would make it 3.0 s in all.
    Seconds(2.0 + 0.1 * double(frames) + 0.2);
    // 12 - 10 = 2 cards stay.
    EXPECT_EQ(data->skinItemNum, 2);
    EXPECT_EQ(app.settings().GetInt(SaveKey::SkinNum), 2);
    EXPECT_EQ(view->skinNumTxt->text, "2");
    EXPECT_FALSE(view->cardAniPar->activeSelf());
    EXPECT_FALSE(Shown(view->getSkinItemBtn));
    EXPECT_TRUE(view->skinProcessOBJ->activeSelf());
    EXPECT_TRUE(view->getSkinBG->activeSelf());
    int owned = 0;
    // Owned counts as 0 or 1, so the sum is the number of looks held among ids 1 to 15. A sum of 1
    // shows that the two presses granted a single look.
    for (int id = 1; id < 16; ++id) owned += Owned(id);
    EXPECT_EQ(owned, 1);
    Seconds(3.5);  // no second redeem follows
    EXPECT_EQ(data->skinItemNum, 2);
}

TEST_F(ItemCardsTest, RedeemWithEveryLookOwnedLeavesZero) {
    for (int id = 0; id < 16; ++id) Own(id);
    store->OnEnterFunc();
    store->panel->SetActive(false);
    ctr->ChangeSkinItem(10);
    view->getSkinItemBtn->Click();
    Seconds(2.0 + 0.1 * double(view->cardAni.size()) + 0.2);
    EXPECT_EQ(data->skinItemNum, 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(app.settings().GetInt(SaveKey::SkinNum, -1), 0);
}

TEST_F(ItemCardsTest, AnEmptyFrameListTakesTwoSeconds) {
    view->cardAni.clear();
    ctr->ChangeSkinItem(10);
    view->getSkinItemBtn->Click();
    // 1.9 s and then 0.2 s more bracket the two-second mark. The cards are still held at 1.9 s, so
    // they are taken at the end of the wait and not at the press.
    Seconds(1.9);
    EXPECT_EQ(data->skinItemNum, 10);
    Seconds(0.2);
    EXPECT_EQ(data->skinItemNum, 0);
}

TEST_F(ItemCardsTest, CharacterRedeemGrantsAnUnownedCharacter) {
    // With 4 and 8 owned, 12 is the one character left, which makes the outcome of the redeem
    // certain.
    Own(4);
    Own(8);
    ctr->ChangeAnimalItem(10);
    ASSERT_TRUE(Shown(view->getAnimalItemBtn));
    view->getAnimalItemBtn->Click();
    Seconds(2.0 + 0.1 * double(view->cardAni2.size()) + 0.2);
    EXPECT_TRUE(Owned(12));
    EXPECT_EQ(data->animalItemNum, 0);
    EXPECT_TRUE(view->getSkinBG->activeSelf());
    EXPECT_FALSE(view->cardAniPar->activeSelf());
}

// Character cards can buy nothing once every character is owned: each one
// held becomes a skin card, and no character redeem is offered or run.
TEST_F(ItemCardsTest, CharacterCardsHeldWithEveryCharacterOwnedBecomeSkinCards) {
    // With 4 and 8 owned nothing moves. Adding 12 turns 7 character cards and 2 skin cards into 0
    // and 9, one short of a skin redeem; 12 and 0 become 0 and 12, which shows the skin button.
    struct Case {
        std::vector<int> characters;
        int animal, skin;
        int animalAfter, skinAfter;
    } cases[] = {{{4, 8}, 7, 2, 7, 2}, {{4, 8, 12}, 7, 2, 0, 9}, {{4, 8, 12}, 12, 0, 0, 12}};
    // Owned looks only grow: the case without the mouse comes first.
    for (const Case& c : cases) {
        for (int id : c.characters) Own(id);
        data->animalItemNum = c.animal;
        data->skinItemNum = c.skin;
        // The settings start with the same counts as data, so the checks on stored values also
        // hold for the case that converts nothing.
        app.settings().SetInt(SaveKey::AnimalNum, c.animal);
        app.settings().SetInt(SaveKey::SkinNum, c.skin);
        ctr->SkinAnimalItemTxt();
        EXPECT_EQ(data->animalItemNum, c.animalAfter) << c.characters.size();
        EXPECT_EQ(data->skinItemNum, c.skinAfter);
        EXPECT_EQ(app.settings().GetInt(SaveKey::AnimalNum, -1), c.animalAfter);
        EXPECT_EQ(app.settings().GetInt(SaveKey::SkinNum, -1), c.skinAfter);
        EXPECT_EQ(view->skinNumTxt->text, std::to_string(c.skinAfter));
        EXPECT_FALSE(Shown(view->getAnimalItemBtn));
        EXPECT_EQ(Shown(view->getSkinItemBtn), c.skinAfter >= 10);
    }
    // The button is hidden by now, so the handler is called directly to show that it refuses by
    // itself.
    ctr->ClickGetAnimalGift();
    Seconds(4);
    EXPECT_FALSE(view->cardAniPar->activeSelf()) << "no character redeem runs";
}

// Redeeming for the last character spends ten cards; the rest become skin cards.
TEST_F(ItemCardsTest, RedeemingTheLastCharacterTurnsTheCardsLeftIntoSkinCards) {
    Own(4);
    Own(8);
    data->skinItemNum = 1;
    ctr->ChangeAnimalItem(15);
    view->getAnimalItemBtn->Click();
    Seconds(2.0 + 0.1 * double(view->cardAni2.size()) + 0.2);
    EXPECT_TRUE(Owned(12));
    EXPECT_EQ(data->animalItemNum, 0);
    // 15 - 10 leaves 5 character cards, which join the 1 skin card to make 6.
    EXPECT_EQ(data->skinItemNum, 6);
    EXPECT_EQ(app.settings().GetInt(SaveKey::SkinNum, -1), 6);
}

// Buying the last character in the store does the same to the cards held.
TEST_F(ItemCardsTest, BuyingTheLastCharacterTurnsTheCardsHeldIntoSkinCards) {
    Own(4);
    Own(8);
    ctr->ChangeAnimalItem(4);
    SetGold(200);
    OpenAt(12);
    // No redeem takes place here, so none of the cards are spent and all 4 turn into skin cards.
    store->buySkinBtn->Click();
    EXPECT_TRUE(Owned(12));
    EXPECT_EQ(data->animalItemNum, 0);
    EXPECT_EQ(data->skinItemNum, 4);
    EXPECT_EQ(view->animalNumTxt->text, "0");
}

TEST_F(ItemCardsTest, RedeemNeedsTenCards) {
    data->skinItemNum = 4;
    // Four cards show no redeem button, so this goes straight to the handler, which has to check
    // the count itself.
    ctr->OnClickGetSkinGift();
    Seconds(4);
    EXPECT_EQ(data->skinItemNum, 4);
    for (int id = 1; id < 16; ++id) EXPECT_FALSE(Owned(id));
}

TEST_F(ItemCardsTest, TheSkinPagesUseButtonUsesTheLatestGrant) {
    ctr->GetSkinMsgOut(5);
    size_t listeners = view->useThisSkinBtn->onClick.listenerCount();
    ctr->GetSkinMsgOut(9);
    // A new grant replaces the button's listener instead of adding one. If they piled up, a single
    // press would also run the action of the earlier grant, look 5.
    EXPECT_EQ(view->useThisSkinBtn->onClick.listenerCount(), listeners);
    auto* idle = view->getSkinIMG->gameObject()->GetComponent<IdlePlayer>();
    EXPECT_EQ(idle->skinID, 9);
    EXPECT_FALSE(idle->idle1.empty());
    EXPECT_EQ(view->getSkinIMG->sprite, player->animaSkin[9]);
    view->useThisSkinBtn->Click();
    EXPECT_EQ(data->currentSkinIDOnUse, 9);
    EXPECT_FALSE(view->getSthItemPanel->activeSelf());
}

TEST_F(ItemCardsTest, ThePopupClosesOnItsBackdropAndItsCloseButton) {
    ctr->ChangeSkinItem(1);
    view->getSthItemPanel->GetComponent<Button>()->Click();
    EXPECT_FALSE(view->getSthItemPanel->activeSelf());
    ctr->GetSkinMsgOut(2);
    view->getSkinBG->FindChild("Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(view->getSthItemPanel->activeSelf());
    // Closing the page leaves the look in use alone; granting look 2 does not put it on.
    EXPECT_EQ(data->currentSkinIDOnUse, 0);
}

}  // namespace
