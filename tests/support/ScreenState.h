#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "flow/GameControll.h"
#include "flow/states/FSMState.h"
#include "flow/states/FSMSystem.h"

// A screen state without hooks, so a test can put a controller whose own
// start-up never ran on a screen.
class BareScreenState : public FSMState {
public:
    explicit BareScreenState(StateID id) { stateID = id; }
};

// Enters the bare state of that screen's flag in the controller's state
// machine (made when missing); states are kept on a child of the controller.
inline void EnterScreen(GameControll& c, GameStateEnum flag) {
    StateID id = StateID::screen;
    switch (flag) {
        case GameStateEnum::screen: id = StateID::screen; break;
        case GameStateEnum::MENU: id = StateID::Menu; break;
        case GameStateEnum::PLAY: id = StateID::Play; break;
        case GameStateEnum::ad: id = StateID::ad; break;
        case GameStateEnum::OVER: id = StateID::Over; break;
    }
    if (!c.mFsm) c.mFsm = std::make_unique<FSMSystem>();
    GameObject* holder = c.gameObject()->FindChild("BareScreens");
    if (!holder) {
        holder = GameObject::Create("BareScreens", c.gameObject());
        holder->SetActive(false);  // out of the controller's own search for its states
    }
    BareScreenState* state = nullptr;
    for (BareScreenState* s : holder->GetComponents<BareScreenState>())
        if (s->ID() == id) state = s;
    if (!state) state = holder->AddComponent<BareScreenState>(id);
    c.mFsm->SetCurrentState(state);
}
