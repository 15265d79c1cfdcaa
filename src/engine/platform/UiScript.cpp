/*
 * Fills three hooks on App that tell a script where a UI object is, what is drawn and what state a
 * control is in. Objects on a canvas are mapped from node to canvas to screen space, others go
 * through the main camera. The layout walks the scene's root canvases and turns each shown node
 * into one JSON entry. Nothing is cached, so each answer reflects the scene at the moment of the
 * call.
 */
#include "engine/platform/UiScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiWalk.h"
#include "engine/core/Screen.h"
#include "engine/core/Scene.h"

namespace {
// Returns false, leaving out untouched, only when g is on no canvas and there is no main camera.
// Visibility is not checked here, so a hidden object still yields a point.
bool UiCenter(GameObject* g, Vec2& out) {
    if (Canvas* c = Canvas::Of(g)) {
        Rect r = NodeRect(g);
        out = (c->CanvasToScreen() * NodeToCanvas(g)).Apply(r.center());
        return true;
    }
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec3 world = g->transform.position();
    // The bounds' centre is used because a sprite's pivot, where position() lies, need not be its
    // middle.
    if (auto* sr = g->GetComponent<SpriteRenderer>()) world = sr->bounds().center;
    out = cam->WorldToScreenPoint(world).xy();
    return true;
}

// The screen bounding box [x, y, w, h] of a node-space rect.
nlohmann::json ScreenBounds(const Affine2& toScreen, const Rect& r) {
    // All four corners are mapped since the transform may rotate: a 10 x 10 square turned 45
    // degrees needs a box of about 14.1 x 14.1, which two opposite corners alone would not give.
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    Vec2 lo = toScreen.Apply(corners[0]), hi = lo;
    for (Vec2 q : corners) {
        Vec2 p = toScreen.Apply(q);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Path of g below root ("A/B/C"), or empty when g is not under it.
std::string PathBelow(const GameObject* g, const GameObject* root) {
    // Built from the leaf upward: "C", then "B/C", then "A/B/C" when root is reached. Passing root
    // itself also gives an empty path.
    std::string path;
    for (const GameObject* p = g; p; p = p->parent()) {
        if (p == root) return path;
        path = path.empty() ? p->name : p->name + "/" + path;
    }
    return {};
}

// Screen rect of the bounds of t's lines as drawn: measured with its wrap
// and placed in its node rect by its alignment, as the renderer places them.
nlohmann::json TextRect(const Text& t, const UiVisit& v) {
    const Vec2 size = t.preferredSize();
    // Alignment counts row by row, left to right from the top, while y points up. Value 5 gives ha
    // 2, va 1: a 40 x 20 text in a 100 x 50 rect is placed 60 right and 15 up from the rect's
    // corner. Text larger than its rect gets negative offsets and sticks out.
    const int ha = int(t.alignment) % 3, va = int(t.alignment) / 3;
    const float x = v.rect.x + (ha == 0 ? 0 : ha == 1 ? (v.rect.width - size.x) * 0.5f : v.rect.width - size.x);
    const float y = v.rect.y + (va == 0 ? v.rect.height - size.y : va == 1 ? (v.rect.height - size.y) * 0.5f : 0);
    return ScreenBounds(v.toScreen, {x, y, size.x, size.y});
}

// Every UI node drawn this frame (an enabled graphic, not fully transparent),
// bottom to top, with its bounding rect on screen in logical pixels.
nlohmann::json Layout(App& app) {
    nlohmann::json nodes = nlohmann::json::array();
    GameObject* root = app.FindScriptPath("");
    std::vector<Canvas*> canvases;
    UiRootCanvases(app.scene(), canvases);
    for (Canvas* c : canvases) {
        UiWalk(*c, [&](const UiVisit& v) {
            const UiGraphic* shown = nullptr;
            // With several visible graphics on one node the last one supplies alpha and
            // raycastTarget. The test uses the combined alpha, so a graphic at 0.5 on a node at
            // 0.01 counts as not drawn.
            for (auto& comp : v.obj->components())
                if (auto* g = dynamic_cast<UiGraphic*>(comp.get()); g && g->enabled() && g->IsAlive())
                    if (v.alpha * g->color.a > 0.01f) shown = g;
            if (!shown) return;
            nlohmann::json n;
            n["path"] = root ? PathBelow(v.obj, root) : v.obj->name;
            n["rect"] = ScreenBounds(v.toScreen, v.rect);
            n["alpha"] = v.alpha * shown->color.a;
            n["world"] = c->renderMode == CanvasRenderMode::WorldSpace;
            if (auto* t = v.obj->GetComponent<Text>()) {
                n["text"] = t->text;
                n["textRect"] = TextRect(*t, v);
            }
            // "button" and "blocks" are written only when true; a reader must take a missing key
            // as no.
            if (auto* b = v.obj->GetComponent<Button>(); b && b->IsInteractable()) n["button"] = true;
            if (shown->raycastTarget && v.blocks) n["blocks"] = true;
            nodes.push_back(std::move(n));
        });
    }
    return {{"screen", {Screen::width(), Screen::height()}},
            {"pixels", {Screen::pixelWidth(), Screen::pixelHeight()}},
            {"safeTop", Screen::safeTop()},
            {"nodes", std::move(nodes)}};
}

void Describe(GameObject* g, nlohmann::json& j) {
    if (auto* t = g->GetComponent<Text>()) j["text"] = t->text;
    // Runs after the Text lookup so that an input field's own content replaces a label's text on
    // the same object.
    if (auto* f = g->GetComponent<InputField>()) j["text"] = f->text();
    if (auto* b = g->GetComponent<Button>()) j["interactable"] = b->IsInteractable();
    if (auto* t = g->GetComponent<Toggle>()) {
        j["interactable"] = t->IsInteractable();
        j["isOn"] = t->isOn();
    }
}
}  // namespace

void InstallUiScriptHooks(App& app) {
    app.uiCenter = UiCenter;
    app.layout = [&app] { return Layout(app); };
    // Copied before the assignment below replaces it. The earlier hook runs last, so its values
    // win where both write the same key; uiCenter and layout are replaced outright.
    auto previous = app.describe;
    app.describe = [previous](GameObject* g, nlohmann::json& j) {
        Describe(g, j);
        if (previous) previous(g, j);
    };
}
