/*
 * Keeps one state's table from transition to target state. Derived states fill it in Awake, and
 * FSMSystem queries it when a transition is fired.
 */
#include "flow/states/FSMState.h"

#include <string>

#include "engine/core/Log.h"

void FSMState::AddTransition(Transition trans, StateID id) {
    if (trans == Transition::NullTransition) {
        Log::Error("没有一个真实可用的NullTransition");
        return;
    }
    if (id == StateID::NullStateID) {
        Log::Error("没有一个真实可用的StateID");
        return;
    }
    // The first mapping wins; to retarget a transition, delete it before adding it again. The
    // message names stateID, so derived states set that before adding transitions.
    if (map.contains(trans)) {
        Log::Error("StateID " + std::string(ToString(stateID)) + " already has transition " +
                   std::string(ToString(trans)) + "Impossible to assign to another state");
        return;
    }
    map.emplace(trans, id);
}

void FSMState::DeleteTransition(Transition trans) {
    if (trans == Transition::NullTransition) {
        Log::Error("FSMState ERROR: NullTransition is not allowed");
        return;
    }
    if (map.erase(trans) > 0) return;
    Log::Error("FSMState ERROR: Transition " + std::string(ToString(trans)) + " passed to " +
               std::string(ToString(stateID)) + " was not on the state's transition list");
}

// NullStateID can mean "not mapped" because AddTransition refuses it as a target.
StateID FSMState::GetOutputState(Transition trans) const {
    auto it = map.find(trans);
    return it == map.end() ? StateID::NullStateID : it->second;
}
