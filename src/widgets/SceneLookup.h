#pragma once
#include <string_view>

class GameObject;

// The first object active in hierarchy named name, searching the active
// scene's roots and their subtrees depth-first in order; nullptr if none.
GameObject* FindActiveObjectNamed(std::string_view name);
