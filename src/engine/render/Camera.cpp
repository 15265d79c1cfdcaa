/*
 * Keeps enabled cameras in one shared list, in enabling order, from which the main one is picked.
 * World and screen points convert through viewport space, so the two world-viewport functions must
 * stay exact inverses. Drawing takes a single affine map instead, which has to agree with them.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera* Camera::main() {
    auto& cams = Registry();
    for (Camera* c : cams)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!cams.empty()) return cams.front();
    Scene* scene = Scene::Active();
    if (!scene || !scene->loading()) return nullptr;
    for (GameObject* g : scene->FindWithTag("MainCamera"))
        if (Camera* c = g->GetComponent<Camera>()) return c;
    return nullptr;
}
const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::OnEnable() {
    auto& cams = Registry();
    // A repeated enable must not list the camera twice.
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}
void Camera::OnDisable() { std::erase(Registry(), this); }
// Erasing an absent camera does nothing, so this may follow OnDisable; the list must not keep a
// dangling pointer.
void Camera::OnDestroy() { std::erase(Registry(), this); }

float Camera::pixelWidth() const { return Screen::width(); }
float Camera::pixelHeight() const { return Screen::height(); }

Rect Camera::worldRect() const {
    Vec3 p = const_cast<Camera*>(this)->transform().position();
    float hh = orthographicSize, hw = hh * aspect();
    return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 p = transform().position();
    float hh = orthographicSize, hw = hh * aspect();
    // With size 5 and aspect 0.5625, hw is 2.8125: a point that far right of the camera gives 0.5
    // + 0.5 = 1. z becomes the distance from the camera.
    return {(w.x - p.x) / (2 * hw) + 0.5f, (w.y - p.y) / (2 * hh) + 0.5f, w.z - p.z};
}
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 p = transform().position();
    float hh = orthographicSize, hw = hh * aspect();
    return {p.x + (v.x - 0.5f) * 2 * hw, p.y + (v.y - 0.5f) * 2 * hh, p.z + v.z};
}
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec3 Camera::ScreenToViewportPoint(Vec3 s) const { return {s.x / Screen::width(), s.y / Screen::height(), s.z}; }
Vec3 Camera::ViewportToScreenPoint(Vec3 v) const { return {v.x * Screen::width(), v.y * Screen::height(), v.z}; }

Affine2 Camera::WorldToScreenAffine() const {
    Vec3 p = transform().position();
    const float w = Screen::width(), h = Screen::height();
    // 1920 pixels at size 5 give 192. One factor serves both axes because the visible width
    // follows the aspect.
    float k = h / (2 * orthographicSize);  // pixels per world unit
    return {k, 0, 0, k, w * 0.5f - p.x * k, h * 0.5f - p.y * k};
}
