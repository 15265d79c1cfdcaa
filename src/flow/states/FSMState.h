#pragma once
#include <map>

#include "engine/core/Component.h"
#include "flow/states/FSMEnums.h"

class GameControll;
class FSMSystem;

// Base of the five screen states: a component on a child of the controller
// that maps transitions to target states and has entering/leaving hooks.
class FSMState : public Component {
public:
    // Write-only links set when the machine registers the state.
    void CTR(GameControll* ctr) { mCTR = ctr; }
    void FSM(FSMSystem* fsm) { mFsm = fsm; }
    StateID ID() const { return stateID; }

    // Refused additions (null transition or state, transition already mapped)
    // write an error line and leave the map unchanged.
    void AddTransition(Transition trans, StateID id);
    void DeleteTransition(Transition trans);
    // The mapped target, or NullStateID.
    StateID GetOutputState(Transition trans) const;
    const std::map<Transition, StateID>& Map() const { return map; }

    virtual void DoBeforeEntering() {}
    virtual void DoBeforeLeaving() {}
    virtual void Reason() {}

protected:
    GameControll* mCTR = nullptr;
    FSMSystem* mFsm = nullptr;
    std::map<Transition, StateID> map;
    StateID stateID = StateID::NullStateID;
};
