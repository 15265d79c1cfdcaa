#include "engine/platform/UiScript.h"

#include "engine/platform/App.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
bool UiCenter(GameObject* g, Vec2& out) {
    if (Canvas* c = Canvas::Of(g)) {
        Rect r = NodeRect(g);
        out = (c->CanvasToScreen() * NodeToCanvas(g)).Apply(r.center());
        return true;
    }
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec3 world = g->transform.position();
    if (auto* sr = g->GetComponent<SpriteRenderer>()) world = sr->bounds().center;
    out = cam->WorldToScreenPoint(world).xy();
    return true;
}

void Describe(GameObject* g, nlohmann::json& j) {
    if (auto* t = g->GetComponent<Text>()) j["text"] = t->text;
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
    auto previous = app.describe;
    app.describe = [previous](GameObject* g, nlohmann::json& j) {
        Describe(g, j);
        if (previous) previous(g, j);
    };
}
