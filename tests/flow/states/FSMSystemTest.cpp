/*
 * Drives FSMSystem and FSMState with small probe states and checks the order of their hooks, the
 * current state and the exact error lines that Log captured. The fixture registers five linked
 * states and enters the first; the probes write their hooks into one shared journal, which is how
 * a test sees what ran and in what order. A refused transition has to log one line and leave the
 * current state as it was. Captured log lines are shared between tests, so they are cleared before
 * a test acts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "flow/states/FSMState.h"
#include "flow/states/FSMSystem.h"

namespace {

// A state that records its hooks into a shared journal and can fire a
// transition from inside its entering hook.
class Probe : public FSMState {
public:
    Probe(StateID id, std::vector<std::string>& journal) : journal_(journal) { stateID = id; }
    void DoBeforeEntering() override {
        journal_.push_back("enter " + std::string(ToString(stateID)));
        if (onEnter != Transition::NullTransition) {
            // The pending transition is cleared before it is fired, so entering this state again
            // later does not fire it a second time.
            Transition t = onEnter;
            onEnter = Transition::NullTransition;
            mFsm->PerformTransition(t);
        }
    }
    void DoBeforeLeaving() override { journal_.push_back("leave " + std::string(ToString(stateID))); }
    FSMSystem* machine() const { return mFsm; }
    GameControll* controller() const { return mCTR; }
    Transition onEnter = Transition::NullTransition;

private:
    // Held by reference: the vector must outlive the probe, and several probes can write one
    // ordered record.
    std::vector<std::string>& journal_;
};

class FSMTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        start.AddTransition(Transition::clickEnter, StateID::Menu);
        menu.AddTransition(Transition::ClickStartGameButton, StateID::Play);
        play.AddTransition(Transition::GameOver, StateID::Over);
        play.AddTransition(Transition::ClickAdButton, StateID::ad);
        pause.AddTransition(Transition::ClickContinueButton, StateID::Play);
        over.AddTransition(Transition::ClickStartGameButton, StateID::Play);
        over.AddTransition(Transition::ClickMainBtn, StateID::Menu);
        // The hooks of Probe use only mFsm, so a null controller is enough here.
        for (FSMState* s : std::vector<FSMState*>{&start, &menu, &play, &pause, &over}) fsm.AddState(s, nullptr);
        fsm.SetCurrentState(&start);
        // Entering the first state already wrote "enter screen"; dropping it lets a test compare
        // just the hooks it causes itself.
        journal.clear();
    }
    void TearDown() override { Log::SetEcho(true); }
    const std::vector<std::string>& errors() const { return Log::ErrorLines(); }

    // Declared ahead of the probes, which bind to it in their initializers. The machine comes
    // last, so it is destroyed before the states it points to. Note that the probe called pause
    // carries StateID::ad, the target of ClickAdButton in play.
    std::vector<std::string> journal;
    Probe start{StateID::screen, journal}, menu{StateID::Menu, journal}, play{StateID::Play, journal},
        pause{StateID::ad, journal}, over{StateID::Over, journal};
    FSMSystem fsm;
};

TEST_F(FSMTest, SetCurrentStateEntersWithoutLeaving) {
    // A separate machine and journal, because SetUp has already entered a state in the fixture's
    // machine and cleared the record of it.
    std::vector<std::string> j;
    Probe a(StateID::screen, j);
    FSMSystem m;
    m.AddState(&a, nullptr);
    m.SetCurrentState(&a);
    EXPECT_EQ(j, std::vector<std::string>{"enter screen"});
    EXPECT_EQ(m.CurrentStateID(), StateID::screen);
    EXPECT_EQ(m.CurrentState(), &a);
    EXPECT_EQ(a.machine(), &m);
}

TEST_F(FSMTest, TransitionLeavesThenEnters) {
    fsm.PerformTransition(Transition::clickEnter);
    fsm.PerformTransition(Transition::ClickStartGameButton);
    EXPECT_EQ(journal, (std::vector<std::string>{"leave screen", "enter Menu", "leave Menu", "enter Play"}));
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Play);
    EXPECT_EQ(fsm.CurrentState(), &play);
    EXPECT_TRUE(errors().empty());
}

TEST_F(FSMTest, UnmappedTransitionIsRefusedWithItsLine) {
    fsm.PerformTransition(Transition::clickEnter);
    fsm.PerformTransition(Transition::ClickStartGameButton);
    // With the journal empty at this point, the last check proves that the refused transition ran
    // neither a leaving nor an entering hook.
    journal.clear();
    fsm.PerformTransition(Transition::ClickContinueButton);
    ASSERT_EQ(errors().size(), 1u);
    // The comparison is exact, down to the two spaces before "for".
    EXPECT_EQ(errors()[0], "FSM ERROR: State Play does not have a target state  for transition ClickContinueButton");
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Play);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FSMTest, NullTransitionIsRefused) {
    fsm.PerformTransition(Transition::NullTransition);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "FSM ERROR: NullTransition is not allowed for a real transition");
    EXPECT_EQ(fsm.CurrentStateID(), StateID::screen);
}

TEST_F(FSMTest, NestedTransitionFromEnteringHookWins) {
    // Menu fires a second transition while the outer PerformTransition is still running its
    // entering hook. Menu has to be left and Play entered inside that call, and the outer call
    // must not put Menu back as the current state when it resumes.
    menu.onEnter = Transition::ClickStartGameButton;
    fsm.PerformTransition(Transition::clickEnter);
    EXPECT_EQ(journal, (std::vector<std::string>{"leave screen", "enter Menu", "leave Menu", "enter Play"}));
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Play);
    EXPECT_EQ(fsm.CurrentState(), &play);
}

TEST_F(FSMTest, TargetWithoutRegisteredStateChangesOnlyTheId) {
    // Continue gets a mapping but was not added with AddState. The id moves to Continue while the
    // state pointer stays on Menu and no hook runs, so CurrentStateID and CurrentState name
    // different states afterwards.
    menu.AddTransition(Transition::ClickAdButton, StateID::Continue);
    fsm.PerformTransition(Transition::clickEnter);
    journal.clear();
    fsm.PerformTransition(Transition::ClickAdButton);
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Continue);
    EXPECT_EQ(fsm.CurrentState(), &menu);
    EXPECT_TRUE(journal.empty());
}

struct TransitionCase {
    Transition trans;
    StateID id;
    const char* error;  // nullptr: accepted
};

TEST(FSMStateTest, AddTransitionRules) {
    // The second row is null in both arguments and expects the message about the transition, so
    // the transition has to be tested before the id.
    const TransitionCase cases[] = {
        {Transition::NullTransition, StateID::Menu, "没有一个真实可用的NullTransition"},
        {Transition::NullTransition, StateID::NullStateID, "没有一个真实可用的NullTransition"},
        {Transition::GameOver, StateID::NullStateID, "没有一个真实可用的StateID"},
        {Transition::clickEnter, StateID::Over,
         "StateID screen already has transition clickEnterImpossible to assign to another state"},
        {Transition::GameOver, StateID::Over, nullptr},
    };
    Log::SetEcho(false);
    for (const TransitionCase& c : cases) {
        Log::ClearCaptured();
        std::vector<std::string> j;
        Probe s(StateID::screen, j);
        // The state begins with one mapping, so a refused add can be seen neither to grow the map
        // nor to redirect it: after the attempt to send clickEnter to Over, the lookup must still
        // give Menu.
        s.AddTransition(Transition::clickEnter, StateID::Menu);
        s.AddTransition(c.trans, c.id);
        SCOPED_TRACE(std::string(ToString(c.trans)) + " -> " + std::string(ToString(c.id)));
        if (c.error) {
            ASSERT_EQ(Log::ErrorLines().size(), 1u);
            EXPECT_EQ(Log::ErrorLines()[0], c.error);
            EXPECT_EQ(s.Map().size(), 1u);
            EXPECT_EQ(s.GetOutputState(Transition::clickEnter), StateID::Menu);
        } else {
            EXPECT_TRUE(Log::ErrorLines().empty());
            EXPECT_EQ(s.GetOutputState(c.trans), c.id);
        }
    }
    Log::SetEcho(true);
}

TEST(FSMStateTest, DeleteTransitionRules) {
    Log::SetEcho(false);
    Log::ClearCaptured();
    std::vector<std::string> j;
    Probe s(StateID::Play, j);
    s.AddTransition(Transition::GameOver, StateID::Over);
    s.DeleteTransition(Transition::NullTransition);
    s.DeleteTransition(Transition::ClickMainBtn);
    s.DeleteTransition(Transition::GameOver);
    // The two refused deletes log a line each, in call order. The third removes GameOver without a
    // line, after which looking it up gives NullStateID.
    EXPECT_EQ(Log::ErrorLines(), (std::vector<std::string>{
                                     "FSMState ERROR: NullTransition is not allowed",
                                     "FSMState ERROR: Transition ClickMainBtn passed to Play was not on the state's "
                                     "transition list"}));
    EXPECT_EQ(s.GetOutputState(Transition::GameOver), StateID::NullStateID);
    Log::SetEcho(true);
}

TEST_F(FSMTest, AddStateRefusesNullAndDuplicates) {
    std::vector<std::string> j;
    Probe second(StateID::Menu, j);
    auto* ctr = reinterpret_cast<GameControll*>(&j);  // only stored, never used
    fsm.AddState(nullptr, ctr);
    fsm.AddState(&second, ctr);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "FSM ERROR: Null reference is not allowed",
                            "FSM ERROR: Impossible to add state Menu because state has already been added"}));
    ASSERT_FALSE(Log::DebugLines().empty());
    EXPECT_EQ(Log::DebugLines().back(), "Menu   Menu");
    // Still the five from SetUp: neither refused call added an entry.
    EXPECT_EQ(fsm.States().size(), 5u);
    // The refused state was still linked before the duplicate was found.
    EXPECT_EQ(second.machine(), &fsm);
    EXPECT_EQ(second.controller(), ctr);
}

TEST_F(FSMTest, DeleteStateRules) {
    fsm.DeleteState(StateID::NullStateID);
    fsm.DeleteState(StateID::Continue);
    fsm.DeleteState(StateID::ad);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "FSM ERROR: NullStateID is not allowed for a real state",
                            "FSM ERROR: Impossible to delete state Continue. It was not on the list of states"}));
    // Five states less ad leaves four. The null id and the unregistered Continue are refused with
    // a line each, while the delete that works logs no error.
    ASSERT_EQ(fsm.States().size(), 4u);
    for (FSMState* s : fsm.States()) EXPECT_NE(s->ID(), StateID::ad);
}

}  // namespace
