#pragma once

class GameControll;
class PlayerCtr;
struct SceneValues;

// The player: sprite, box collider and body on layer 8, the aiming arrow with
// its dots, the overcharge image "Shake", the four trail effects, the first-run
// hint "learn" and the invulnerability effect "WuDi". Fills the controller's
// player fields. Call before the view is built.
PlayerCtr* BuildPlayer(GameControll* ctr, const SceneValues& v);

// The view's parts the player's code drives: the record marks wait with their
// animations off until reached, and the results' coin pile gets enough coins
// and its three animation states "1", "2", "3"; the results panel's character
// plays the idle loops of the look in use. Call after the view is built.
void FinishPlayerView(GameControll* ctr);

// The frame-rate component: 60 fps target; its on-screen rate stays off.
void BuildFrameRate();

// Adds the self-playing driver when the command line asks for it.
void BuildAutoPlayer(GameControll* ctr);
