/*
 * Gives pixel tests a scene to draw and a way to read it back. The helpers put cameras,
 * solid-colour sprites, canvases and UI nodes into the running app's scene; Draw() renders that
 * scene into one shared 1080x1920 image, which At() samples and Near() compares. A test must call
 * Draw() before it samples, and again after each change it wants to see.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/images/ScreenCapture.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiImage.h"
#include "engine/platform/UiScript.h"
#include "engine/EngineFixture.h"

// A sprite of one solid colour, or of columns of colours left to right.
inline SpritePtr SolidSprite(std::vector<Color> columns, int w = 100, int h = 100, float ppu = 100) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division splits the width evenly: with two columns and w 100, x 49 gives 98
            // / 100 = index 0 and x 50 gives index 1. The list must not be empty.
            const Color& c = columns[size_t(x) * columns.size() / size_t(w)];
            uint8_t* p = &img->rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(c.r * 255), p[1] = uint8_t(c.g * 255), p[2] = uint8_t(c.b * 255), p[3] = uint8_t(c.a * 255);
        }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    s->pixelsPerUnit = ppu;
    return s;
}

struct Rgb {
    int r, g, b;
};

// Headless app with the software renderer; Draw() renders one frame and
// reads it back. Pixel coordinates are logical, origin bottom-left.
class RenderTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Sorting layers and UI events are static state and would otherwise carry over from the
        // test before.
        SortingLayers::ResetToDefault();
        UiEvents::Reset();
        AppOptions o;
        o.headless = true;
        auto p = CreatePlatform(o);
        ASSERT_TRUE(p);
        app.SetPlatform(std::move(p));
    }
    // Size is half the visible height: 9.6 spreads 1920 pixels over 19.2 units, which makes 100
    // pixels per unit and 10.8 units across.
    Camera* MakeCamera(Vec3 pos = {0, 0, -10}, float size = 9.6f, Color bg = Color::Black()) {
        GameObject* g = GameObject::Create("Camera");
        g->tag = "MainCamera";
        g->transform.localPosition = pos;
        auto* c = g->AddComponent<Camera>();
        c->orthographicSize = size;
        c->backgroundColor = bg;
        return c;
    }
    SpriteRenderer* MakeSprite(const char* name, Color c, Vec3 pos, const char* layer = "Default", int order = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform.localPosition = pos;
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = SolidSprite({c});
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return sr;
    }
    Canvas* MakeCanvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) {
        GameObject* g = GameObject::Create("Canvas");
        auto* c = g->AddComponent<Canvas>();
        c->renderMode = mode;
        return c;
    }
    // The node's pivot lands on the parent's anchor point plus pos: anchor and pivot {1, 1} with
    // size 100 put the left edge at 1080 - 100 = 980.
    GameObject* UiNode(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchor(anchor);
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return g;
    }
    void Draw() {
        app.platform()->RenderFrame(scene(), true);
        ASSERT_TRUE(ScreenCapture::CaptureFrame(frame));
        // At() relies on exactly these dimensions.
        ASSERT_EQ(frame.width, 1080);
        ASSERT_EQ(frame.height, 1920);
    }
    Rgb At(float x, float y) const {
        // Rows are stored top first, so y 0 reads row 1919. Nothing checks the range: x must lie
        // in [0, 1080) and y in [0, 1920).
        int px = int(std::floor(x)), py = 1919 - int(std::floor(y));
        const uint8_t* p = &frame.rgba[(size_t(py) * 1080 + px) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb At(Vec3 screen) const { return At(screen.x, screen.y); }
    Image frame;
};

inline bool Near(Rgb a, Rgb b, int tol = 8) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }
