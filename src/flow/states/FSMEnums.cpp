/*
 * Turns the screen enumerations into text and folds a StateID into the coarser GameStateEnum that
 * FSMSystem::Coarse returns.
 */
#include "flow/states/FSMEnums.h"

std::string_view ToString(StateID id) {
    switch (id) {
        case StateID::NullStateID: return "NullStateID";
        case StateID::screen: return "screen";
        case StateID::Menu: return "Menu";
        case StateID::Play: return "Play";
        case StateID::Continue: return "Continue";
        case StateID::ad: return "ad";
        case StateID::Over: return "Over";
    }
    // Reached only by a value outside the enumerators, such as StateID(9). The switch has no
    // default, so a compiler that checks enum switches can report a new state left without a name.
    return "?";
}

std::string_view ToString(Transition t) {
    switch (t) {
        case Transition::NullTransition: return "NullTransition";
        case Transition::clickEnter: return "clickEnter";
        case Transition::ClickStartGameButton: return "ClickStartGameButton";
        case Transition::ClickContinueButton: return "ClickContinueButton";
        case Transition::ClickAdButton: return "ClickAdButton";
        case Transition::GameOver: return "GameOver";
        case Transition::ClickMainBtn: return "ClickMainBtn";
    }
    return "?";
}

GameStateEnum CoarseState(StateID id) {
    switch (id) {
        case StateID::Menu: return GameStateEnum::MENU;
        case StateID::Play: return GameStateEnum::PLAY;
        case StateID::ad: return GameStateEnum::ad;
        case StateID::Over: return GameStateEnum::OVER;
        // NullStateID, screen and Continue all land here, so a machine that has not entered a
        // state yet reads as screen.
        default: return GameStateEnum::screen;
    }
}

std::string_view ToString(GameStateEnum s) {
    switch (s) {
        case GameStateEnum::screen: return "screen";
        case GameStateEnum::MENU: return "MENU";
        case GameStateEnum::PLAY: return "PLAY";
        case GameStateEnum::ad: return "ad";
        case GameStateEnum::OVER: return "OVER";
    }
    return "?";
}
