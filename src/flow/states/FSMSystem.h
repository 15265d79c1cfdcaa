#pragma once
#include <vector>

#include "flow/states/FSMEnums.h"

class FSMState;
class GameControll;

// The screen state machine: registered states in order and the current one.
// Every refused operation writes one error line and changes nothing.
class FSMSystem {
public:
    // Makes s current and runs its entering hook; no leaving hook runs.
    void SetCurrentState(FSMState* s);
    void AddState(FSMState* s, GameControll* ctr);
    void DeleteState(StateID id);
    // Leaves the current state for the target mapped to trans. A hook may
    // start a nested transition; the outer one then touches nothing more.
    void PerformTransition(Transition trans);

    StateID CurrentStateID() const { return currentStateID; }
    // The coarse flag of the state whose entering hook ran last: it changes
    // once the old state has left, as the new one comes in.
    GameStateEnum Coarse() const { return CoarseState(enteredID); }
    FSMState* CurrentState() const { return currentState; }
    const std::vector<FSMState*>& States() const { return states; }

private:
    std::vector<FSMState*> states;
    StateID currentStateID = StateID::NullStateID;
    StateID enteredID = StateID::NullStateID;
    FSMState* currentState = nullptr;
};
