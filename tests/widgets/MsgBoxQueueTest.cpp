#include <gtest/gtest.h>

#include "MsgBoxFixture.h"

TEST_F(MsgBoxTest, TwoRequestsShowOneAfterTheOtherOnLaterFrames) {
    Push(1);
    Push(2);
    EXPECT_FALSE(RootShown());
    Pump();
    ASSERT_TRUE(RootShown());
    EXPECT_EQ(Label("root/title"), "title 1");
    EXPECT_EQ(Label("root/content"), "body 1");
    EXPECT_EQ(Label("root/btnOk/Text"), "OK");
    Pump(3);
    EXPECT_EQ(Label("root/title"), "title 1") << "the second box waits for an answer";

    ClickOk();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].confirmed);
    EXPECT_EQ(answers[0].id, 1);
    EXPECT_FALSE(RootShown()) << "answered boxes hide at once";
    EXPECT_EQ(MsgBoxControl::Instance()->QueuedCount(), 1u);

    Pump();
    ASSERT_TRUE(RootShown());
    EXPECT_EQ(Label("root/title"), "title 2");
    ClickClose();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].confirmed);
    EXPECT_EQ(answers[1].id, 2);
    EXPECT_EQ(MsgBoxControl::Instance()->GetHead(), nullptr);
}

TEST_F(MsgBoxTest, TypeDecidesTheCloseButton) {
    const struct {
        enumMsgBoxType type;
        bool close;
    } cases[] = {{enumMsgBoxType::enumMsgBox_Confirm, false},
                 {enumMsgBoxType::enumMsgBox_ConfirmCancel, true},
                 {enumMsgBoxType::enumMsgBox_AcceptCancel, true}};
    // Each round answers its box, so the queue is empty before the next type is pushed.
    for (const auto& c : cases) {
        Push(int(c.type), c.type);
        Pump();
        EXPECT_EQ(CloseShown(), c.close) << "type " << int(c.type);
        ClickOk();
    }
}

// 2.5 rounds to 2 and 3.5 to 4. A limit of 0.4 rounds to 0 and, like zero and negative limits,
// leaves the label without a number.
TEST_F(MsgBoxTest, TimeLimitsRoundToWholeSecondsHalvesToEven) {
    const struct {
        float limit;
        std::string label;
    } cases[] = {{0, "Go"}, {-1, "Go"}, {0.4f, "Go"}, {2.5f, "Go (2)"}, {3.5f, "Go (4)"}, {3, "Go (3)"}};
    for (const auto& c : cases) {
        Push(1, enumMsgBoxType::enumMsgBox_ConfirmCancel, c.limit, "Go");
        Pump();
        EXPECT_EQ(Label("root/btnOk/Text"), c.label) << "limit " << c.limit;
        ClickOk();
    }
}

TEST_F(MsgBoxTest, CountdownRunsOutAsAClose) {
    Push(7, enumMsgBoxType::enumMsgBox_ConfirmCancel, 3, "Update");
    Pump();  // shown; this frame's time counts towards the first second
    EXPECT_EQ(Label("root/btnOk/Text"), "Update (3)");
    // 0.1 s frames: the labour counter passes 1.0 on the tenth or eleventh
    // frame depending on float sums, so check between the boundaries.
    Pump(8, 0.1);
    EXPECT_EQ(Label("root/btnOk/Text"), "Update (3)");
    Pump(3, 0.1);
    EXPECT_EQ(Label("root/btnOk/Text"), "Update (2)");
    Pump(10, 0.1);
    EXPECT_EQ(Label("root/btnOk/Text"), "Update (1)");
    EXPECT_TRUE(answers.empty());
    Pump(10, 0.1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].confirmed);
    EXPECT_FALSE(RootShown());
    EXPECT_EQ(MsgBoxControl::Instance()->QueuedCount(), 0u);
}

TEST_F(MsgBoxTest, EmptyOkTextGivesAnEmptyLabel) {
    MsgBoxControl::Instance()->Push(enumMsgBoxType::enumMsgBox_Confirm, "text", nullptr, {});
    Pump();
    EXPECT_EQ(Label("root/btnOk/Text"), "");
    EXPECT_EQ(Label("root/title"), "");
    ClickOk();  // no callback: simply removed
    EXPECT_EQ(MsgBoxControl::Instance()->QueuedCount(), 0u);
}

TEST_F(MsgBoxTest, AnswerWithoutActiveBoxIsIgnored) {
    Push(1);
    MsgBoxControl::Instance()->OnClkResult(true, true);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(MsgBoxControl::Instance()->QueuedCount(), 1u);
}

TEST_F(MsgBoxTest, CallbackPushGoesToTheTail) {
    MsgBoxControl::Instance()->Push(
        enumMsgBoxType::enumMsgBox_Confirm, "first",
        [this](bool, const std::any&) {
            EXPECT_EQ(MsgBoxControl::Instance()->GetHead()->_text, "first") << "head stays queued during its callback";
            Push(2);
        },
        {});
    Push(3);
    Pump();
    ClickOk();
    Pump();
    EXPECT_EQ(Label("root/title"), "title 3");
    ClickOk();
    Pump();
    EXPECT_EQ(Label("root/title"), "title 2");
}

TEST_F(MsgBoxTest, InvalidHeadIsDroppedUnshown) {
    MsgBoxControl::Instance()->m_listAll.push_back({});  // never pushed: not valid
    Push(2);
    EXPECT_TRUE(MsgBoxControl::Instance()->OnTryExecuteHead());
    EXPECT_FALSE(RootShown());
    Pump();
    EXPECT_EQ(Label("root/title"), "title 2");
}

TEST_F(MsgBoxTest, DestroyingTheViewBeforeAnyAnswerReportsFalseWithoutHiding) {
    Push(4);
    Pump();
    GameObject::Destroy(box);
    app.RunFrame(1.0 / 60.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].confirmed);
    EXPECT_FALSE(MsgBoxControl::Instance()->IsMsgBoxActive());
    EXPECT_EQ(MsgBoxControl::Instance()->QueuedCount(), 0u);
}

TEST_F(MsgBoxTest, DestroyingTheViewAfterAnAnswerReportsNothing) {
    Push(1);
    Push(2);
    Pump();
    ClickOk();
    Pump();
    GameObject::Destroy(box);
    app.RunFrame(1.0 / 60.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(MsgBoxControl::Instance()->QueuedCount(), 1u) << "the shown box stays queued";
}

// The view is the one the scene built; once it is gone a lookup makes none.
TEST_F(MsgBoxTest, TheViewIsTheSceneBuiltOneAndNoLookupMakesAnother) {
    EXPECT_EQ(uiMessageBox::Instance(), view);
    GameObject::Destroy(box);
    app.RunFrame(1.0 / 60.0);
    Push(1);
    Log::ClearCaptured();
    EXPECT_FALSE(queue.OnTryExecuteHead());
    EXPECT_FALSE(queue.IsMsgBoxActive());
    EXPECT_EQ(scene().FindRoot("uiMessageBox"), nullptr);
    EXPECT_EQ(Log::ErrorLines(), std::vector<std::string>{"uiMessageBox: used with no owner alive"});
}
