#pragma once
#include "engine/core/Math.h"

class Scene;
class GameObject;
class Selectable;

// The UI pointer pass: a press picks the control under the pointer (the
// nearest Selectable above the topmost raycast target); a release over the
// same control clicks it. The raw pointer (Input) is left untouched.
namespace UiEvents {
// Once per frame (Canvas::Update calls it; later calls in the frame return).
void Run(Scene& scene);
// Topmost raycast target under a logical screen point, or nullptr.
GameObject* Raycast(Scene& scene, Vec2 screen);
// The control the current press started on, if it is still held.
Selectable* pressed();
void Reset();
}  // namespace UiEvents
