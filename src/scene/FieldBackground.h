#pragma once
#include <vector>

class GameObject;
class GameControll;

// The two background tiles (lower first), each with four layer children:
// sky, clouds, the colour-cycling stars with their fog, and the glow clouds
// that carry the stars' overlay colour. Fills the playing screen's colour
// lists; the tiles go to the view's bgtran.
std::vector<GameObject*> BuildFieldBackground(GameControll* ctr);
