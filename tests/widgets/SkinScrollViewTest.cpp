/*
 * Tests the two-level carousel, where groups step vertically and the items of the centred group
 * step sideways. The logic index joins both levels as group times four plus look, so 9 is look 1
 * of group 2. A step changes the indices and sends its messages at once, while positions and alpha
 * follow over a quarter of a second. Each level refuses a new step while its own animation runs,
 * so tests call Settle between steps on the same level.
 */
#include <gtest/gtest.h>

#include "widgets/CarouselFixture.h"

namespace {

// The fixture sets all ids to -1, so the values found here were written by the carousel. The
// highlight sits at slot 1, which is why element i gets logic index i - 1 while its skin id is i.
TEST_F(CarouselTest, CreationCapturesSlotsAndStartsAtTheFirstLook) {
    EXPECT_EQ(view->m_HalfOffset, 1);
    EXPECT_EQ(view->m_totalItemCnt, 4);
    EXPECT_EQ(view->m_ActiveReceiver, view->gameObject());
    EXPECT_EQ(view->m_listTransOrg[2]._position, GroupSlot(2));
    EXPECT_FLOAT_EQ(view->m_listTransOrg[3]._alpha, GroupAlpha(3));
    EXPECT_EQ(view->GetActiveLogicIndex(), 0);
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(GroupObj(g)->GetComponent<uiSkinGroup>()->m_groupID, g);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ItemObj(g, i)->GetComponent<uiSkinItem>()->m_id, i);
            EXPECT_EQ(Group(g)->GetCardItem(i)->GetLogicIndex(), i - 1);
            EXPECT_EQ(Group(g)->GetCardItem(i)->IsActive(), i == 1);
        }
    }
    ASSERT_FALSE(rootLog->got.empty());
    EXPECT_EQ(rootLog->got.front(), (std::pair<std::string, int>{"OnCDScrollSetActive", 0}));
}

// From look 0, right gives 3 and left gives 1; a positive y gives group 1 (index 4) and a negative
// y group 3 (index 12). The threshold of 30 is inclusive. On a tie such as 40,40 the vertical axis
// wins.
TEST_F(CarouselTest, SwipesStepByTheirLargestAxisFromThirtyPixels) {
    struct Case {
        Vec2 d;
        int index;  // the centred look after the swipe
    } cases[] = {
        {{29, 0}, 0},   {{30, 0}, 3},    {{-30, 0}, 1},   {{0, -29}, 0},  {{0, -30}, 12},
        {{0, 30}, 4},   {{40, 40}, 4},   {{-40, -40}, 12}, {{31, -30}, 3}, {{-30, 31}, 4},
    };
    for (const Case& c : cases) {
        view->MoveByIndex(0);
        Swipe(c.d);
        EXPECT_EQ(view->GetActiveLogicIndex(), c.index) << c.d.x << "," << c.d.y;
        Settle();
    }
}

TEST_F(CarouselTest, TheLargestDisplacementOfTheDragCounts) {
    // The drag ends only 10 pixels from its start, but it reached 100 to the right on the way, and
    // that peak decides the step.
    Drag({500, 900}, {{600, 905}, {510, 910}});
    EXPECT_EQ(view->GetActiveLogicIndex(), 3);
    EXPECT_TRUE(Group(0)->m_bMoveLower);
    Settle();
    Drag({500, 900}, {{500, 700}, {505, 890}, {560, 890}});  // 200 down beats 60 right
    // Group 0 was left at look 3, but group 3 is still at its own look 0, so the index is 3 * 4 +
    // 0 = 12.
    EXPECT_EQ(view->GetActiveLogicIndex(), 12);
}

// A swipe takes four frames and a step sixteen, so the second swipe ends while the items still
// move. The two levels are checked separately, so a vertical swipe is accepted in the meantime.
TEST_F(CarouselTest, StepsAreRefusedWhileTheirCarouselAnimates) {
    Swipe({60, 0});
    EXPECT_EQ(view->GetActiveLogicIndex(), 3);
    Swipe({60, 0});  // four frames after the first: still animating
    EXPECT_EQ(view->GetActiveLogicIndex(), 3);
    Swipe({0, 60});  // the outer carousel is idle
    EXPECT_EQ(view->GetActiveLogicIndex(), 4);
    EXPECT_FALSE(view->MoveOneTick(true));
    Settle();
    EXPECT_TRUE(view->MoveOneTick(true));
}

// Steps both levels at once, four times each way. Positions are compared exactly, which works
// because a finished step snaps to its slot.
TEST_F(CarouselTest, FourStepsBringTheRingBack) {
    for (bool lower : {true, false}) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_TRUE(Group(0)->MoveOneTick(lower));
            ASSERT_TRUE(view->MoveOneTick(lower));
            Settle();
        }
        EXPECT_EQ(view->m_UIStart, 0);
        EXPECT_EQ(view->GetActiveLogicIndex(), 0);
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(GroupObj(g)->transform.localPosition, GroupSlot(g));
            EXPECT_FLOAT_EQ(GroupObj(g)->GetComponent<CanvasGroup>()->alpha, GroupAlpha(g));
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemObj(0, i)->transform.localPosition, ItemSlot(i));
    }
}

TEST_F(CarouselTest, ADownwardSwipeFromTheStartCentresTheLastGroupAtItsOwnLook) {
    // Changes the look of a group that is not centred. Once that group is centred, the index
    // becomes 3 * 4 + 2 = 14.
    Group(3)->MoveByIndex(2);
    Swipe({0, -80});
    EXPECT_EQ(view->m_SceneStart, 3);
    EXPECT_EQ(view->GetActiveLogicIndex(), 14);
    // The ring moved back: the group that was in slot 3 heads for slot 0.
    Settle();
    EXPECT_EQ(GroupObj(3)->transform.localPosition, GroupSlot(0));
    EXPECT_EQ(GroupObj(0)->transform.localPosition, GroupSlot(1));
}

TEST_F(CarouselTest, MoveByIndexJumpsWithoutAnimationOrNotice) {
    size_t before = rootLog->got.size();
    view->MoveByIndex(9);
    EXPECT_EQ(view->GetActiveLogicIndex(), 9);
    EXPECT_EQ(view->m_UIStart, 2);
    EXPECT_EQ(Group(2)->m_UIStart, 1);
    EXPECT_FALSE(view->moving());
    EXPECT_EQ(rootLog->got.size(), before);
    EXPECT_EQ(GroupObj(2)->transform.localPosition, GroupSlot(0));
    // With group 2 in slot 0 the ring continues 3, 0, 1, so group 1 lands in the last slot.
    EXPECT_EQ(GroupObj(1)->transform.localPosition, GroupSlot(3));
    EXPECT_EQ(ItemObj(2, 1)->transform.localPosition, ItemSlot(0));
    // Neighbour ids around look 1 of group 2.
    EXPECT_EQ(ItemObj(2, 0)->GetComponent<uiSkinItem>()->m_id, 0);
    EXPECT_EQ(ItemObj(2, 2)->GetComponent<uiSkinItem>()->m_id, 2);
}

// Covers the 16 frames of one step as 8, 7 and 1. Halves round to even, so 50.5 becomes 50 and
// 151.5 becomes 152. Halfway, the alpha of item 1 lies between 0.75 and 1, at 0.875.
TEST_F(CarouselTest, AStepInterpolatesRoundsAndSnapsOnItsLastFrame) {
    ASSERT_TRUE(Group(0)->MoveOneTick(false));  // items move one slot down: slot i+1 -> i
    Frames(8);  // 8/64 s: half of the 0.25 s step
    // Item 1 goes from slot 1 (101) to slot 0 (0): 50.5 rounds to 50; item 2: 151.5 -> 152.
    EXPECT_EQ(ItemObj(0, 1)->transform.localPosition.x, 50);
    EXPECT_EQ(ItemObj(0, 2)->transform.localPosition.x, 152);
    EXPECT_FLOAT_EQ(ItemObj(0, 1)->GetComponent<CanvasGroup>()->alpha, 0.875f);
    EXPECT_TRUE(Group(0)->moving());
    Frames(7);
    EXPECT_TRUE(Group(0)->moving());
    Frames(1);  // 16/64 = 0.25 s: exactly at its slot
    EXPECT_FALSE(Group(0)->moving());
    EXPECT_EQ(ItemObj(0, 1)->transform.localPosition, ItemSlot(0));
    // Item 0 left slot 0 and wrapped round to the last slot.
    EXPECT_EQ(ItemObj(0, 0)->transform.localPosition, ItemSlot(3));
    EXPECT_FLOAT_EQ(ItemObj(0, 1)->GetComponent<CanvasGroup>()->alpha, 1.0f);
    // Its neighbours now show looks 0 and 2.
    EXPECT_EQ(ItemObj(0, 0)->GetComponent<uiSkinItem>()->m_id, 0);
    EXPECT_EQ(ItemObj(0, 2)->GetComponent<uiSkinItem>()->m_id, 2);
}

TEST_F(CarouselTest, AStepNotifiesByName) {
    rootLog->got.clear();
    ASSERT_TRUE(view->MoveOneTick(false));
    ASSERT_EQ(rootLog->got.size(), 1u);
    EXPECT_EQ(rootLog->got[0], (std::pair<std::string, int>{"OnCDScrollSetActive", 1}));
    // Creating the carousel already sent messages to the items, so the logs are cleared before
    // counting.
    for (auto& row : itemLogs)
        for (MessageLog* l : row) l->got.clear();
    ASSERT_TRUE(Group(0)->MoveOneTick(false));
    // Slot 1 holds element 2 after the step: it is the highlighted one.
    EXPECT_EQ(itemLogs[0][2]->Count("OnActive"), 1);
    EXPECT_EQ(itemLogs[0][1]->Count("OnDisactive"), 1);
    EXPECT_TRUE(Group(0)->GetCardItem(2)->IsActive());
    EXPECT_FALSE(Group(0)->GetCardItem(1)->IsActive());
    // Elements that only shift a slot keep their logic index; the one that wraps round, element 0,
    // is the one given a new index.
    EXPECT_EQ(Group(0)->GetCardItem(1)->GetLogicIndex(), 0);
    EXPECT_EQ(itemLogs[0][0]->Count("OnLogicIndexChanged"), 1);  // -1 -> 3
    EXPECT_EQ(Group(0)->GetCardItem(0)->GetLogicIndex(), 3);
}

TEST_F(CarouselTest, GetCardItemIsBounded) {
    for (int i : {-1, 4, 100}) {
        EXPECT_EQ(view->GetCardItem(i), nullptr) << i;
        EXPECT_EQ(Group(0)->GetCardItem(i), nullptr) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(view->GetCardItem(i), nullptr);
        EXPECT_EQ(Group(1)->GetCardItem(i)->gameObject()->name, "Item" + std::to_string(i));
    }
}

// Index 6 is group 1 at look 2, so the groups have somewhere to return from. With a total of 0 a
// swipe does nothing until Init sets the count again.
TEST_F(CarouselTest, ResetPutsEveryElementHomeAndStopsTheCarousel) {
    view->MoveByIndex(6);
    view->OnReset();
    EXPECT_EQ(view->m_totalItemCnt, 0);
    // Dividing by four checks the group part alone and leaves the look within the group open.
    EXPECT_EQ(view->GetActiveLogicIndex() / 4, 0);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(GroupObj(g)->transform.localPosition, GroupSlot(g));
    Swipe({0, 80});
    EXPECT_EQ(view->m_SceneStart, 0);
    view->Init(4);
    Swipe({0, 80});
    EXPECT_EQ(view->m_SceneStart, 1);
}

// Two entries share four elements. From entry 0 a lower step would wrap to 3, and from entry 1 the
// next would be 2; neither exists, so both are refused. Settling first shows that the last refusal
// is not due to a running animation.
TEST_F(CarouselTest, FewerEntriesThanElementsKeepTheRingOffEmptyPlaces) {
    Group(0)->Init(2);
    EXPECT_FALSE(Group(0)->MoveOneTick(true));  // entry 3 does not exist
    EXPECT_TRUE(Group(0)->MoveOneTick(false));  // entry 1 does
    Settle();
    EXPECT_FALSE(Group(0)->MoveOneTick(false));
    EXPECT_EQ(Group(0)->GetActiveLogicIndex(), 1);
}

// Setting the same logic index again sends nothing, but setting the same maximum still sends
// OnLogicIndexChanged.
TEST_F(CarouselTest, SetMaxItemCountAlwaysNotifies) {
    SkinScrollViewItem* item = Group(0)->GetCardItem(0);
    itemLogs[0][0]->got.clear();
    item->SetLogicIndex(item->GetLogicIndex());
    EXPECT_EQ(itemLogs[0][0]->Count("OnLogicIndexChanged"), 0);
    item->SetMaxItemCount(item->GetMaxItemCount());
    EXPECT_EQ(itemLogs[0][0]->Count("OnLogicIndexChanged"), 1);
    EXPECT_EQ(item->GetMaxItemCount(), 1000);
}

}  // namespace
