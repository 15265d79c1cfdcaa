#pragma once

class Camera;
class GameControll;

// The play field's floors and pickups, built into the game scene.
// BuildFieldLines: the floor builder on the controller, the two rope
// templates, the start floor under the player and the walls at the screen
// edges, children of the camera so they ride with it.
void BuildFieldLines(GameControll* ctr, Camera* camera);
// BuildFieldPickups (after the view exists): the can and coin templates, the
// revive card's trigger, the can counter row and the flying-icon pool.
void BuildFieldPickups(GameControll* ctr);
