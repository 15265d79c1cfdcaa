/*
 * Builds a demo scene from code alone, everything hanging under one root object. SampleMotion sits
 * on the face and, in each Update, moves the face and rewrites the points of a rope that is a
 * separate object. A click runs the button's listener, which raises the count in ClickCounter and
 * then has it write the label. These components hold plain pointers to each other, so the rope and
 * the labels are created before the components that point at them.
 */
#include "scene/SampleScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Bloom.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/UiImage.h"

namespace {
// A round face drawn into memory, so the sample needs no files.
SpritePtr FaceSprite() {
    auto img = std::make_shared<Image>();
    const int n = 256;
    img->width = img->height = n;
    img->name = "SampleFace";
    img->rgba.resize(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples pixel centres and maps them to -1..1: for n = 256, x = 0 gives -0.996 and x
            // = 255 gives 0.996, so the face is symmetric about the middle.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &img->rgba[(size_t(y) * n + x) * 4];
            // The absolute value folds left onto right, so one test draws both eyes, at dx = -0.35
            // and 0.35.
            bool eye = std::hypot(std::fabs(dx) - 0.35f, dy + 0.2f) < 0.12f;
            // A ring of radius 0.45 and half-thickness 0.05, cut to dy > 0.2 so only an arc on the
            // side away from the eyes remains.
            bool mouth = std::fabs(std::hypot(dx, dy + 0.05f) - 0.45f) < 0.05f && dy > 0.2f;
            // Alpha ramps from 0 at r = 1 to full at r = 0.975, about 3 pixels, which smooths the
            // rim; corners beyond r = 1 clamp to 0.
            float edge = Clamp((1 - r) * 40, 0, 1);
            p[0] = eye || mouth ? 40 : 250;
            // Runs from 230 at the centre to 190 at the rim. Even in the corners, where r is about
            // 1.41, it stays near 174, so the cast to a byte cannot wrap.
            p[1] = eye || mouth ? 30 : uint8_t(190 + 40 * (1 - r));
            p[2] = eye || mouth ? 60 : 70;
            p[3] = uint8_t(255 * edge);
        }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    s->name = img->name;
    s->pixelsPerUnit = 100;
    return s;
}

// Bobs and turns the face; swings the rope.
class SampleMotion : public Cloneable<SampleMotion> {
public:
    LineRenderer* rope = nullptr;
    void Update() override {
        float t = float(Time::time());
        // Computed from absolute time rather than added up, so frame rate causes no drift. It
        // replaces the whole position, with y between 1.2 and 1.8, so a position set elsewhere on
        // the face is lost at the next Update.
        transform().localPosition = {0, 1.5f + 0.3f * std::sin(t * 2), 0};
        transform().SetLocalEulerZ(10 * std::sin(t));
        if (rope) {
            for (size_t i = 0; i < rope->positions.size(); ++i) {
                // Runs from 0 at the first point to 1 at the last. The rope needs at least two
                // points, since a single one would divide 0 by 0; an empty rope skips the loop.
                float f = float(i) / float(rope->positions.size() - 1);
                // The factor 4f(1 - f) is 0 at both ends and 1 in the middle, so the ends stay at
                // y = -2.5 while the middle swings between -3.0 and -3.6.
                float sag = (0.8f + 0.3f * std::sin(t * 3)) * 4 * f * (1 - f);
                rope->positions[i] = {-5.4f + 10.8f * f, -2.5f - sag, 0};
            }
        }
    }
};

// Counts clicks into a label.
class ClickCounter : public Cloneable<ClickCounter> {
public:
    Text* label = nullptr;
    int clicks = 0;
    // Must be called after each change to clicks, as nothing else refreshes the label.
    void Show() {
        if (label) label->text = "点击 Clicks: " + std::to_string(clicks);
    }
};

// The position is an offset from the anchor with y upwards: anchor {0.5, 1} with {0, -220} lies
// below the top edge, {0.5, 0} with {0, 420} above the bottom one.
GameObject* UiNode(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return g;
}
}  // namespace

void BuildSampleScene(Scene&) {
    GameObject* root = GameObject::Create("GameView");

    GameObject* camObj = GameObject::Create("Main Camera", root);
    camObj->tag = "MainCamera";
    camObj->transform.localPosition = {0, 0, -10};
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = {0.08f, 0.09f, 0.18f, 1};
    camObj->AddComponent<Bloom>()->tint = {1.0f, 0.85f, 0.5f, 1};

    GameObject* face = GameObject::Create("Face", root);
    face->AddComponent<SpriteRenderer>()->sprite = FaceSprite();
    face->transform.localScale = {2, 2, 1};

    GameObject* ropeObj = GameObject::Create("Rope", root);
    auto* rope = ropeObj->AddComponent<LineRenderer>();
    // Fixes how finely the curve is drawn. Update only overwrites existing points, so the count
    // has to be set here.
    rope->positions.resize(24);
    rope->SetWidth(0.12f);
    rope->startColor = {0.95f, 0.8f, 0.55f, 1};
    rope->endColor = {0.8f, 0.6f, 0.35f, 1};
    face->AddComponent<SampleMotion>()->rope = rope;

    GameObject* sparks = GameObject::Create("Sparks", root);
    sparks->transform.localPosition = {0, -2.5f, 0};
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->startColor = {1, 0.9f, 0.4f, 1};
    ps->endColor = {1, 0.3f, 0.1f, 0};
    ps->gravity = 4;
    ps->spread = 120;
    ps->sortingOrder = 1;

    GameObject* canvasObj = GameObject::Create("Canvas", root);
    canvasObj->AddComponent<Canvas>();

    GameObject* title = UiNode("Title", canvasObj, {0.5f, 1}, {0, -220}, {1000, 200});
    auto* titleText = title->AddComponent<Text>();
    titleText->text = "威士忌机器人 Whiskbot";
    titleText->fontSize = 80;
    titleText->alignment = TextAnchor::MiddleCenter;

    GameObject* button = UiNode("Button", canvasObj, {0.5f, 0}, {0, 420}, {560, 160});
    auto* bg = button->AddComponent<UiImage>();
    bg->color = {0.2f, 0.55f, 0.95f, 1};
    GameObject* caption = UiNode("Text", button, {0.5f, 0.5f}, {0, 0}, {560, 160});
    auto* captionText = caption->AddComponent<Text>();
    captionText->text = "按我 Press me";
    captionText->fontSize = 56;
    captionText->alignment = TextAnchor::MiddleCenter;

    GameObject* clicks = UiNode("Clicks", canvasObj, {0.5f, 0}, {0, 240}, {800, 100});
    auto* clicksText = clicks->AddComponent<Text>();
    clicksText->fontSize = 48;
    clicksText->alignment = TextAnchor::MiddleCenter;
    clicksText->color = {0.9f, 0.9f, 0.95f, 1};
    auto* counter = clicks->AddComponent<ClickCounter>();
    counter->label = clicksText;
    // Writes the zero count now, so the label isn't blank before the first click.
    counter->Show();
    // Captures the pointer by value because the listener outlives this function; the counter must
    // exist for as long as the button can be clicked.
    button->AddComponent<Button>()->onClick.AddListener([counter] {
        ++counter->clicks;
        counter->Show();
    });
}
