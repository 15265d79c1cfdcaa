#pragma once
#include <string_view>

// Identities of the screen states. Continue is kept for its number; no state
// carries it.
enum class StateID : int {
    NullStateID = 0,
    screen = 1,
    Menu = 2,
    Play = 3,
    Continue = 4,
    ad = 5,
    Over = 6,
};

enum class Transition : int {
    NullTransition = 0,
    clickEnter = 1,
    ClickStartGameButton = 2,
    ClickContinueButton = 3,
    ClickAdButton = 4,
    GameOver = 5,
    ClickMainBtn = 6,
};

// Coarse screen flag that per-frame code tests instead of the state machine.
enum class GameStateEnum : int {
    screen = 0,
    MENU = 1,
    PLAY = 2,
    ad = 3,
    OVER = 4,
};

// The flag of a state (screen for none).
GameStateEnum CoarseState(StateID id);

// Enumeration names as they appear in log lines and the state dump.
std::string_view ToString(StateID id);
std::string_view ToString(Transition t);
std::string_view ToString(GameStateEnum s);
