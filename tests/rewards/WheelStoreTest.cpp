#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "support/GameSceneFixture.h"
#include "rewards/WheelStore.h"

namespace {

TEST(WheelPrize, DrawBoundaries) {
    struct Case {
        int odds, tier;
        const char* name;
    } cases[] = {{0, 0, "1_Animal"},  {84, 1, "1_Skin"},  {84, 2, "1_Skin"}, {85, 0, "2_Animal"},
                 {94, 2, "2_Skin"},   {95, 0, "3_Animal"}, {97, 1, "3_Skin"}, {98, 0, "Skin"},
                 {99, 2, "Skin"}};
    for (const Case& c : cases) EXPECT_EQ(WheelStore::PrizeFor(c.odds, c.tier), c.name) << c.odds << "/" << c.tier;
    EXPECT_EQ(WheelStore::CardCount("3_Animal"), 3);
    EXPECT_EQ(WheelStore::CardCount("1_Skin"), 1);
    EXPECT_EQ(WheelStore::CardCount("Skin"), 0);
}

class WheelTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        wheel = dynamic_cast<WheelStore*>(ctr->wheelStore);
        ASSERT_NE(wheel, nullptr);
    }
    void Open() {
        view->wheelStoreBtn->onClick.Invoke();
        Frames(1);
    }
    void Spin() {
        wheel->getGiftBtn->onClick.Invoke();
        Frames(1);
    }
    // Runs frames of dt until the payout (or a limit) and returns the frames taken.
    int RunUntilPaid(double dt, int limit = 2000) {
        int n = 0;
        while ((wheel->rdyRound || n < 20) && n < limit) {
            app.RunFrame(dt);
            ++n;
        }
        return n;
    }
    WheelStore* wheel = nullptr;
};

// The spin label in each language: the Chinese game shows its own texts as
// they are, every other language shows English.
struct WheelWords {
    const char* language;
    const char* fresh;      // three free spins left, none spun
    const char* afterOne;   // two left, one spun
    const char* afterThree; // no free spin left, three spun
    const char* locked;     // ten spun today
};
const WheelWords kWheelWords[] = {
    {"zh-CN", "免费次数：3/3,今日已0次", "免费次数：2/3,今日已1次", "观看广告转动\n今日已3次", "请明日再来"},
    {"zh-TW", "免费次数：3/3,今日已0次", "免费次数：2/3,今日已1次", "观看广告转动\n今日已3次", "请明日再来"},
    {"en", "Free spins: 3/3 · spun today: 0", "Free spins: 2/3 · spun today: 1", "Spin with an ad\nSpun today: 3",
     "Come back tomorrow"},
    {"ja", "Free spins: 3/3 · spun today: 0", "Free spins: 2/3 · spun today: 1", "Spin with an ad\nSpun today: 3",
     "Come back tomorrow"},
};

std::ostream& operator<<(std::ostream& o, const WheelWords& w) { return o << w.language; }

class WheelLabels : public WheelTest, public ::testing::WithParamInterface<WheelWords> {
protected:
    void SetUp() override {
        language = GetParam().language;
        WheelTest::SetUp();
    }
};

TEST_P(WheelLabels, FollowTheDaysSpins) {
    const WheelWords& w = GetParam();
    Open();
    EXPECT_EQ(wheel->wheelTxt->text, w.fresh);
    EXPECT_EQ(wheel->wheelTxt2->text, "3");
    EXPECT_EQ(wheel->btnIMG->sprite, view->wheelFree);
    Spin();
    RunUntilPaid(kFrame);
    EXPECT_EQ(wheel->wheelTxt->text, w.afterOne);
    EXPECT_EQ(wheel->wheelTxt2->text, "2");
    EXPECT_EQ(app.settings().GetInt(SaveKey::TodayFreeWheel), 1);
    EXPECT_EQ(app.settings().GetInt(SaveKey::TodayWheel), 1);
    EXPECT_EQ(app.settings().GetInt(SaveKey::OnWheel), 0);
    for (int i = 0; i < 2; ++i) {
        Spin();
        RunUntilPaid(kFrame);
    }
    Frames(1);
    EXPECT_EQ(wheel->wheelTxt->text, w.afterThree);
}

TEST_P(WheelLabels, TenSpinsLockTheWheelForTheDay) {
    data->todayFreeWheelInt = 3;
    data->todayWheelBetInt = 10;
    Open();
    EXPECT_EQ(wheel->wheelTxt->text, GetParam().locked);
    EXPECT_EQ(wheel->btnIMG->sprite, view->wheelLock);
    EXPECT_FALSE(wheel->getGiftBtn->interactable);
}

INSTANTIATE_TEST_SUITE_P(Languages, WheelLabels, ::testing::ValuesIn(kWheelWords),
                         [](const ::testing::TestParamInfo<WheelWords>& i) {
                             std::string name = i.param.language;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST_F(WheelTest, AfterThreeFreeSpinsThePressOnlyDimsTheRing) {
    Open();
    for (int i = 0; i < 3; ++i) {
        Spin();
        RunUntilPaid(kFrame);
    }
    Frames(1);
    EXPECT_FALSE(wheel->wheelTxt2->gameObject()->activeSelf());
    EXPECT_EQ(wheel->btnIMG->sprite, view->wheelNormal);
    EXPECT_TRUE(wheel->getGiftBtn->interactable);
    Spin();
    Frames(30);
    EXPECT_FALSE(wheel->rdyRound);
    EXPECT_FALSE(wheel->betDone);
    EXPECT_FLOAT_EQ(wheel->lightRing->color.a, 0.4f);
    EXPECT_EQ(data->todayFreeWheelInt, 3);
    EXPECT_EQ(data->todayWheelBetInt, 3);
}

// The strip stops on the drawn prize, never before 2.5 s, at any frame rate:
// at 1000 units/s a 50 ms frame moves it 50 units, past the 21-unit window.
TEST_F(WheelTest, SpinStopsOnThePrizeAtAnyFrameRate) {
    Open();
    for (double fps : {20.0, 30.0, 60.0}) {
        data->todayFreeWheelInt = 0;
        Spin();
        Frames(15);  // past the 0.2 s of preparation
        ASSERT_TRUE(wheel->rdyRound) << fps;
        double elapsed = 0;
        while (!wheel->betDone && elapsed < 30) {
            app.RunFrame(1 / fps);
            elapsed += 1 / fps;
        }
        ASSERT_TRUE(wheel->betDone) << "the strip ran on at " << fps << " fps";
        EXPECT_GE(wheel->timeCtr, 2.5f) << fps;
        GameObject* pool = wheel->panel->FindChild("Pool");
        // Snapped back onto the grid, the prize sits on the centre mark.
        Frames(1);
        GameObject* prize = nullptr;
        for (auto& ch : pool->children())
            if (std::abs(ch->GetComponent<RectTransform>()->anchoredPosition().x - 540) < 1) prize = ch.get();
        ASSERT_NE(prize, nullptr) << fps;
        EXPECT_EQ(prize->name, wheel->giftName) << fps;
        RunUntilPaid(1 / fps);
        EXPECT_FALSE(wheel->rdyRound);
        EXPECT_TRUE(wheel->close->interactable);
    }
}

// At the final speed a 50 ms frame carries an item 50 units, past the 21-unit
// window; the spin still ends on that frame.
TEST_F(WheelTest, ASlowFrameCarryingThePrizeAcrossTheWindowStops) {
    Open();
    Spin();
    Frames(15);
    ASSERT_TRUE(wheel->rdyRound);
    wheel->timeCtr = 3;
    RectTransform* prize = wheel->allItem[2];
    wheel->giftName = prize->gameObject()->name;
    prize->SetAnchoredPosition({510, prize->anchoredPosition().y});
    app.RunFrame(0.05);
    EXPECT_TRUE(wheel->betDone);
    // An ordinary frame that leaves the item short of the window goes on.
    wheel->betDone = false;
    wheel->contain->SetEnabled(false);
    prize->SetAnchoredPosition({400, prize->anchoredPosition().y});
    app.RunFrame(0.05);
    EXPECT_FALSE(wheel->betDone);
}

TEST_F(WheelTest, CloseIsRefusedWhileAPrizeIsPending) {
    Open();
    Spin();
    Frames(15);
    ASSERT_TRUE(wheel->rdyRound);
    EXPECT_FALSE(wheel->close->interactable);
    wheel->OnExitFunc();
    EXPECT_TRUE(wheel->panel->activeSelf());
    RunUntilPaid(kFrame);
    wheel->close->onClick.Invoke();
    EXPECT_FALSE(wheel->panel->activeSelf());
}

TEST_F(WheelTest, AnItemWrapsToTheFront400Left) {
    Open();
    Spin();
    Frames(15);
    ASSERT_TRUE(wheel->rdyRound);
    RectTransform* last = wheel->allItem.back();
    // Move the last item to just before the wrap point and step one frame.
    Vec2 p = last->anchoredPosition();
    const float firstX = wheel->allItem.front()->anchoredPosition().x;
    last->SetAnchoredPosition({WheelStore::kWrapX - 1, p.y});
    Frames(1);
    EXPECT_EQ(wheel->allItem.front(), last);
    EXPECT_EQ(last->gameObject()->GetSiblingIndex(), 0);
    const float moved = float(wheel->wheelTime * kFrame);
    EXPECT_NEAR(last->anchoredPosition().x, firstX + moved - WheelStore::kSpacing, 0.5f);
}

// A drawn prize that was never paid: the next start pays one or two skin cards.
TEST_F(WheelTest, InterruptedSpinPaysAConsolationAtTheNextStart) {
    Open();
    Spin();
    Frames(12);
    ASSERT_EQ(app.settings().GetInt(SaveKey::OnWheel), 1);
    const int cards = app.settings().GetInt(SaveKey::SkinNum);
    app.scene().Load(SetUpGame(app, *services));
    Frames(2);
    ctr = GameControll::Instance();
    EXPECT_EQ(app.settings().GetInt(SaveKey::OnWheel), 0);
    EXPECT_EQ(ctr->data->wheeling, 0);
    const int won = app.settings().GetInt(SaveKey::SkinNum) - cards;
    EXPECT_TRUE(won == 1 || won == 2) << won;
    EXPECT_TRUE(ctr->view->getSthItemPanel->activeSelf()) << "the cards page announces them";
}

}  // namespace

namespace {
// Once every character is owned a character-card prize arrives as skin cards.
TEST_F(WheelTest, ACharacterPrizeWithEveryCharacterOwnedPaysSkinCards) {
    for (int id : {4, 8, 12}) app.settings().SetInt(SaveKey::HasSkin(id), 0);
    const int skin = ctr->data->skinItemNum;
    StartRoutine(ctr, wheel->GetResult("2_Animal"));
    Seconds(0.6);
    EXPECT_EQ(ctr->data->skinItemNum, skin + 2);
    EXPECT_EQ(ctr->data->animalItemNum, 0);
    EXPECT_EQ(ctr->view->itemIMG->sprite, ctr->view->skinitemIMG) << "the cards page shows skin cards";
}
}  // namespace
