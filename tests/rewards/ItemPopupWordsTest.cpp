// The item popup is titled for what was won: skin cards or hero (character)
// cards on the cards page, a new skin or a new hero on the skin page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Text.h"
#include "rewards/StoreFixture.h"

namespace {

// One language and the four titles expected in it.
struct PopupWords {
    const char* language;
    const char* skinCards;
    const char* heroCards;
    const char* newSkin;
    const char* newHero;
};
const PopupWords kPopupWords[] = {
    {"en", "SKIN CARDS!", "HERO CARDS!", "NEW SKIN!", "NEW HERO!"},
    {"zh-CN", "获得皮肤卡", "获得角色卡", "获得新皮肤", "获得新角色"},
};

// Lets GoogleTest print a case by its language code instead of its raw bytes.
std::ostream& operator<<(std::ostream& o, const PopupWords& w) { return o << w.language; }

class ItemPopupWords : public StoreTest, public ::testing::WithParamInterface<PopupWords> {
protected:
    void SetUp() override {
        // Chosen before the base SetUp runs, so that the language is in place from the start.
        language = GetParam().language;
        StoreTest::SetUp();
    }
    std::string Title(GameObject* page) { return page->FindChild("Title")->GetComponent<Text>()->text; }
};

TEST_P(ItemPopupWords, TheCardsPageNamesTheKindOfCardWon) {
    ctr->ChangeAnimalItem(2);
    EXPECT_EQ(Title(view->getItemsBG), GetParam().heroCards);
    // The same page is used again without being closed, so its title has to be rewritten on each
    // win.
    ctr->ChangeSkinItem(1);
    EXPECT_EQ(Title(view->getItemsBG), GetParam().skinCards);
}

TEST_P(ItemPopupWords, TenHeroCardsAnnounceANewHeroAndASkinANewSkin) {
    data->animalItemNum = 10;
    ctr->SkinAnimalItemTxt();
    ctr->ClickGetAnimalGift();
    Seconds(2.0 + 0.1 * double(view->cardAni2.size()) + 0.2);
    ASSERT_TRUE(view->getSkinBG->activeSelf());
    EXPECT_EQ(Title(view->getSkinBG), GetParam().newHero);

    // The skin page still carries the hero title from the redeem. Buying look 1 has to replace it,
    // which is why both wins share one test.
    SetGold(400);
    OpenAt(1);
    store->buySkinBtn->Click();
    ASSERT_TRUE(view->getSkinBG->activeSelf());
    EXPECT_EQ(Title(view->getSkinBG), GetParam().newSkin);
}

INSTANTIATE_TEST_SUITE_P(Languages, ItemPopupWords, ::testing::ValuesIn(kPopupWords),
                         [](const ::testing::TestParamInfo<PopupWords>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the hyphen in zh-CN rules out using the code itself.
                             return std::string(i.param.language) == "en" ? std::string("English")
                                                                          : std::string("Chinese");
                         });

}  // namespace
