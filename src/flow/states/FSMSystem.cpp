/*
 * Moves the game between registered screen states, running the old one's leaving hook and then the
 * new one's entering hook. States go in through AddState, SetCurrentState picks the first, and
 * PerformTransition looks up each target in the current state's own map. The state pointers are
 * borrowed: nothing here deletes a state.
 */
#include "flow/states/FSMSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "flow/states/FSMState.h"

namespace {
std::string Name(StateID id) { return std::string(ToString(id)); }
}  // namespace

void FSMSystem::SetCurrentState(FSMState* s) {
    // All three fields are set before the hook, so a transition fired inside it starts from s.
    currentState = s;
    currentStateID = s->ID();
    enteredID = s->ID();
    s->DoBeforeEntering();
}

void FSMSystem::AddState(FSMState* s, GameControll* ctr) {
    if (!s) {
        Log::Error("FSM ERROR: Null reference is not allowed");
        return;
    }
    s->CTR(ctr);
    s->FSM(this);
    for (FSMState* registered : states) {
        if (registered->ID() != s->ID()) continue;
        Log::Debug(Name(registered->ID()) + "   " + Name(s->ID()));
        Log::Error("FSM ERROR: Impossible to add state " + Name(s->ID()) + " because state has already been added");
        return;
    }
    states.push_back(s);
}

void FSMSystem::DeleteState(StateID id) {
    if (id == StateID::NullStateID) {
        Log::Error("FSM ERROR: NullStateID is not allowed for a real state");
        return;
    }
    for (auto it = states.begin(); it != states.end(); ++it) {
        if ((*it)->ID() == id) {
            states.erase(it);
            return;
        }
    }
    Log::Error("FSM ERROR: Impossible to delete state " + Name(id) + ". It was not on the list of states");
}

void FSMSystem::PerformTransition(Transition trans) {
    if (trans == Transition::NullTransition) {
        Log::Error("FSM ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    // A missing current state and an unmapped transition both give NullStateID, so one check
    // refuses both.
    StateID id = currentState ? currentState->GetOutputState(trans) : StateID::NullStateID;
    if (id == StateID::NullStateID) {
        Log::Error("FSM ERROR: State " + Name(currentStateID) + " does not have a target state  for transition " +
                   std::string(ToString(trans)));
        return;
    }
    currentStateID = id;
    for (FSMState* s : states) {
        if (s->ID() != id) continue;
        currentState->DoBeforeLeaving();
        currentState = s;
        // Until this line Coarse still gives the old state: in the leaving hook from Menu to Play,
        // CurrentStateID is already Play and Coarse is MENU.
        enteredID = id;
        // The entering hook may run a nested transition; its result stands.
        s->DoBeforeEntering();
        return;
    }
}
