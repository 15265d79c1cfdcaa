/*
 * Walks through the seven-day gift panel: opening it from the menu, collecting, and coming back on
 * other dates. The panel compares the controller's dateNowInt with the date in the settings, so
 * tests change the day by writing dateNowInt and then opening the panel again. AvailableDay gives
 * the index of the gift on offer, counted from 0, or -1 when there is none.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UiImage.h"
#include "support/GameSceneFixture.h"
#include "rewards/GiftFor7Day.h"

namespace {

class GiftFor7DayTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The controller's list holds its panels by base pointer, so the gift panel is picked out
        // by its dynamic type. The list keeps ownership; gift is a plain pointer into it.
        for (auto& f : ctr->funcControlList)
            if (auto* g = dynamic_cast<GiftFor7Day*>(f.get())) gift = g;
        ASSERT_NE(gift, nullptr);
        today = ctr->dateNowInt;
    }
    void Open() {
        view->giftfor7Days->onClick.Invoke();
        Frames(1);
    }
    void Collect() {
        gift->getGiftBtn->onClick.Invoke();
        Frames(1);
    }
    void NextDay(int days = 1) { ctr->dateNowInt = NextDate(ctr->dateNowInt, days); }
    // The date is one number, year * 10000 + month * 100 + day, so adding to it directly would go
    // wrong at the end of a month. It is split into fields, moved in seconds and put together
    // again. A negative count goes back.
    static int NextDate(int date, int days) {
        DateTime t{date / 10000, date / 100 % 100, date % 100};
        return Clock::ToFields(Clock::FromFields(t) + days * 86400.0).DateNumber();
    }
    bool Masked(int i) { return gift->checkMask[size_t(i)]->gameObject()->activeSelf(); }
    bool Ticked(int i) { return gift->checkHaveMark[size_t(i)]->gameObject()->activeSelf(); }
    GiftFor7Day* gift = nullptr;
    int today = 0;
};

TEST_F(GiftFor7DayTest, FirstOpeningOffersDayOne) {
    Open();
    EXPECT_EQ(app.settings().GetInt(SaveKey::SevenDayGiftDate), today);
    EXPECT_TRUE(gift->getGiftBtn->gameObject()->activeSelf());
    EXPECT_TRUE(gift->getGiftBtn->interactable);
    EXPECT_TRUE(view->giftListBtn[0]->interactable);
    EXPECT_FALSE(Masked(0));
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(Masked(i)) << i;
    EXPECT_EQ(gift->AvailableDay(), 0);
}

TEST_F(GiftFor7DayTest, CollectingDayOnePaysAndLocksTheRestOfTheDay) {
    const int gold = data->PlayerHaveGoldCoin();
    Open();
    Collect();
    EXPECT_EQ(data->PlayerHaveGoldCoin(), gold + 20);
    EXPECT_TRUE(app.settings().HasKey("WhiskbotGift0"));
    EXPECT_TRUE(Ticked(0) && Masked(0));
    EXPECT_TRUE(Masked(1));
    EXPECT_FALSE(view->giftListBtn[1]->interactable);
    EXPECT_FALSE(gift->getGiftBtn->gameObject()->activeSelf());
    EXPECT_EQ(data->isTakeGift, 1);
    EXPECT_EQ(gift->AvailableDay(), -1);
    gift->panel->SetActive(false);
    Frames(1);
    EXPECT_FALSE(gift->tip->gameObject()->activeSelf()) << "the menu's red dot";
    // Reopened the same day: the same state.
    Open();
    EXPECT_FALSE(view->giftListBtn[1]->interactable);
    EXPECT_FALSE(gift->getGiftBtn->gameObject()->activeSelf());
}

// A later date offers the next uncollected day, however many days passed; a
// date before the stored one offers nothing.
TEST_F(GiftFor7DayTest, DaysOfferTheNextGiftOnlyOnALaterDate) {
    Open();
    Collect();
    struct Case {
        int days;
        int offered;
    } cases[] = {{0, -1}, {-3, -1}, {1, 1}, {5, 1}};
    for (const Case& c : cases) {
        // Counted from the first day and not from the previous case, so the step of -3 does not
        // shift the cases after it.
        ctr->dateNowInt = NextDate(today, c.days);
        Open();
        // No case collects anything, so day two (index 1) is still the next gift after one day and
        // after five.
        EXPECT_EQ(gift->AvailableDay(), c.offered) << c.days;
        EXPECT_EQ(view->giftListBtn[1]->interactable, c.offered == 1) << c.days;
        EXPECT_FALSE(view->giftListBtn[2]->interactable) << c.days;
    }
}

TEST_F(GiftFor7DayTest, SevenDaysPayTheirGoldThenTheLook) {
    const int gold = data->PlayerHaveGoldCoin();
    for (int day = 0; day < 7; ++day) {
        Open();
        ASSERT_EQ(gift->AvailableDay(), day);
        Collect();
        // Without a later date the next opening would offer nothing.
        NextDay();
    }
    // Six days pay gold, 270 in all; the seventh gives look 3 instead.
    EXPECT_EQ(data->PlayerHaveGoldCoin(), gold + 20 + 30 + 40 + 50 + 60 + 70);
    EXPECT_TRUE(app.settings().HasKey(SaveKey::HasSkin(3)));
    EXPECT_FALSE(view->giftfor7Days->gameObject()->activeSelf()) << "the menu's gift button is gone";
    EXPECT_TRUE(gift->panel->activeSelf());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Ticked(i)) << i;
    // dateNowInt is already a day past the last collection, so a later date alone does not bring
    // an offer back.
    EXPECT_EQ(gift->AvailableDay(), -1);
}

}  // namespace
