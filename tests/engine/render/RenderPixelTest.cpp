/*
 * Draws small scenes and compares sampled pixels with what cameras, sorting, sprites, lines, UI,
 * text and effects should produce. Several tests walk a table of cases, and each case empties the
 * scene, builds it again, draws and samples. Sample points are kept off the edges of shapes, so
 * that edge pixels do not decide a result. Two of the text tests also compare a static raster
 * counter between draws, which tells a reused label from one rasterised anew.
 */
#include <set>

#include "engine/render/RenderFixture.h"
#include "engine/render/BlendOverlay.h"
#include "engine/render/Bloom.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

TEST_F(RenderTest, SpriteColourLandsWhereTheCameraMapsIt) {
    struct Case {
        Vec3 camera;
        float size;
        Vec3 sprite;
    };
    // At size 9.6 a unit is 100 pixels, so the sprite at {3, -4} lands on pixel 840, 560. The last
    // case moves the camera and uses size 5, or 192 pixels per unit: an offset of {2, 2} from the
    // camera becomes 540 + 384 = 924 and 960 + 384 = 1344.
    const Case cases[] = {{{0, 0, -10}, 9.6f, {0, 0, 0}}, {{0, 0, -10}, 9.6f, {3, -4, 0}}, {{2, 5, -10}, 5, {4, 7, 0}}};
    for (const Case& c : cases) {
        // Without this the camera and sprite of the case before would still be drawn.
        scene().DestroyAll();
        Camera* cam = MakeCamera(c.camera, c.size);
        MakeSprite("s", {1, 0, 0, 1}, c.sprite);  // one world unit square
        Draw();
        Vec3 at = cam->WorldToScreenPoint(c.sprite);
        EXPECT_EQ(At(at).r, 255) << "sprite at " << c.sprite.x << "," << c.sprite.y;
        // One unit to the side is outside the sprite.
        EXPECT_TRUE(Near(At(cam->WorldToScreenPoint(c.sprite + Vec3{1, 0, 0})), kBlack));
        EXPECT_TRUE(Near(At(cam->WorldToScreenPoint(c.sprite + Vec3{0.45f, 0.45f, 0})), kRed));
    }
}

TEST_F(RenderTest, CameraConversionsRoundTripAndHitTheEdges) {
    Camera* cam = MakeCamera({1, 2, -10}, 9.6f);
    // Half the height is 9.6, so half the width is 9.6 * 1080 / 1920 = 5.4; the viewport's corners
    // lie that far from the camera.
    EXPECT_NEAR(cam->ViewportToWorldPoint({0, 0, 0}).x, 1 - 5.4f, 1e-4);
    EXPECT_NEAR(cam->ViewportToWorldPoint({1, 1, 0}).y, 2 + 9.6f, 1e-4);
    Vec3 w{3.3f, -1.7f, 0};
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 2, 0}).x, 540, 1e-3);
}

TEST_F(RenderTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
    struct Case {
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    // Sprite a is created first, so the cases that want it on top cannot pass by creation order
    // alone. In the depth case a is 11 units from the camera at z -10, and b is 10.
    const Case cases[] = {
        {"Default", 0, 0, "1", 0, 0, true},   // "1".."8" lie under Default
        {"3", 0, 0, "4", 0, 0, false},
        {"8", 5, 0, "8", 2, 0, true},
        {"2", -1, 0, "2", 0, 0, false},
        {"Default", 0, 1, "Default", 0, 0, false},  // farther draws first
        {"Default", 0, 0, "Default", 0, 0, false},  // same key: created later on top
    };
    for (const Case& c : cases) {
        scene().DestroyAll();
        MakeCamera();
        MakeSprite("a", {1, 0, 0, 1}, {0, 0, c.zA}, c.layerA, c.orderA);
        MakeSprite("b", {0, 1, 0, 1}, {0, 0, c.zB}, c.layerB, c.orderB);
        Draw();
        EXPECT_TRUE(Near(At(540, 960), c.aOnTop ? kRed : kGreen))
            << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB << ": " << At(540, 960);
    }
}

TEST_F(RenderTest, NegativeScaleAndFlipMirrorTheSprite) {
    struct Case {
        Vec3 scale;
        bool flipX;
        Rgb left;
    };
    // A negative x scale and flipX each swap the halves, and together they cancel out. A negative
    // y scale leaves left and right alone.
    const Case cases[] = {{{1, 1, 1}, false, kRed}, {{-1, 1, 1}, false, kBlue}, {{1, 1, 1}, true, kBlue},
                          {{-1, 1, 1}, true, kRed}, {{1, -1, 1}, false, kRed}, {{2, 2, 1}, false, kRed}};
    for (const Case& c : cases) {
        scene().DestroyAll();
        Camera* cam = MakeCamera();
        SpriteRenderer* sr = MakeSprite("s", {}, {0, 0, 0});
        sr->sprite = SolidSprite({{1, 0, 0, 1}, {0, 0, 1, 1}});  // red left half, blue right
        sr->flipX = c.flipX;
        sr->gameObject()->transform.localScale = c.scale;
        Draw();
        Vec3 left = cam->WorldToScreenPoint({-0.25f, 0, 0}), right = cam->WorldToScreenPoint({0.25f, 0, 0});
        EXPECT_TRUE(Near(At(left), c.left)) << "scale " << c.scale.x << " flip " << c.flipX << ": " << At(left);
        EXPECT_TRUE(Near(At(right), c.left.r ? kBlue : kRed));
    }
}

TEST_F(RenderTest, SpriteBoundsFollowScaleAndPivot) {
    MakeCamera();
    SpriteRenderer* sr = MakeSprite("s", {1, 1, 1, 1}, {2, 3, 0});
    // A mirroring scale must not make the size negative: a one-unit sprite at -2 by 3 measures 2
    // by 3. It stays centred on its position because the pivot is in the middle.
    sr->gameObject()->transform.localScale = {-2, 3, 1};
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4);
    EXPECT_NEAR(b.center.y, 3, 1e-4);
    EXPECT_NEAR(b.size.x, 2, 1e-4);
    EXPECT_NEAR(b.size.y, 3, 1e-4);
}

TEST_F(RenderTest, RopeStripCoversItsPointsAndNothingElse) {
    Camera* cam = MakeCamera();
    GameObject* g = GameObject::Create("rope");
    auto* lr = g->AddComponent<LineRenderer>();
    // The strip reaches 0.2 units to each side of this bent line. Sampling the origin also shows
    // that the last point is not joined back to the first, since such a segment would pass through
    // it.
    lr->positions = {{-3, 0, 0}, {0, -1, 0}, {3, 0, 0}};
    lr->SetWidth(0.4f);
    lr->SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(cam->WorldToScreenPoint({0, -1, 0})), kGreen));
    EXPECT_TRUE(Near(At(cam->WorldToScreenPoint({-1.5f, -0.5f, 0})), kGreen));
    EXPECT_TRUE(Near(At(cam->WorldToScreenPoint({0, 0, 0})), kBlack));
    EXPECT_TRUE(Near(At(cam->WorldToScreenPoint({4, 0, 0})), kBlack));
}

TEST_F(RenderTest, TranslucentStripOfManySegmentsBlendsEveryPixelOnce) {
    // A veil made of bands: seams between segments would show as lines that
    // are blended twice or not at all.
    MakeCamera();
    auto* lr = GameObject::Create("veil")->AddComponent<LineRenderer>();
    // 38 points make 37 segments of 14.6 / 37 = 0.39 units, about 39.5 pixels, so the seams
    // between them fall inside pixel rows.
    for (int i = 0; i <= 37; ++i) lr->positions.push_back({0, -7.3f + 14.6f * float(i) / 37, 0});
    lr->SetWidth(6);
    lr->SetColor({1, 1, 1, 0.5f});
    Draw();
    // The extremes along the middle column reveal both kinds of seam: half-transparent white over
    // black gives 128, a gap gives 0 and a double blend gives 191. The strip spans y 230 to 1690,
    // so the scan stays clear of its ends.
    int lo = 255, hi = 0;
    for (int y = 300; y < 1620; ++y) {
        int v = At(540, float(y)).r;
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    EXPECT_NEAR(lo, 128, 2);
    EXPECT_NEAR(hi, 128, 2);
}

TEST_F(RenderTest, UiElementAnchoredToACornerStaysInThatCorner) {
    struct Case {
        Vec2 anchor;
        Vec2 inside, outside;
    };
    // The square spans 100 pixels from its corner, so a point 5 pixels in on both axes is covered
    // and one 115 in is not.
    const Case cases[] = {{{0, 0}, {5, 5}, {115, 115}},
                          {{1, 0}, {1075, 5}, {965, 115}},
                          {{0, 1}, {5, 1915}, {115, 1805}},
                          {{1, 1}, {1075, 1915}, {965, 1805}}};
    for (const Case& c : cases) {
        scene().DestroyAll();
        // No camera is made: an overlay canvas draws without one, and the rest of the frame is
        // expected to be black.
        Canvas* cv = MakeCanvas();
        GameObject* n = UiNode("corner", cv->gameObject(), c.anchor, c.anchor, {0, 0}, {100, 100});
        n->AddComponent<UiImage>()->color = {0, 0, 1, 1};
        Draw();
        EXPECT_TRUE(Near(At(c.inside.x, c.inside.y), kBlue)) << c.anchor.x << "," << c.anchor.y;
        EXPECT_TRUE(Near(At(c.outside.x, c.outside.y), kBlack));
        Rect r = n->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.x, c.anchor.x * 980, 1e-3);
        EXPECT_NEAR(r.y, c.anchor.y * 1820, 1e-3);
    }
}

TEST_F(RenderTest, FillAmountShowsOnlyThatPartOfTheImage) {
    struct Case {
        UiImage::FillMethod method;
        int origin;
        Vec2 shown, hidden;  // offsets from the image's bottom-left corner
    };
    // Origin 0 fills from the left or the bottom, origin 1 from the right. The radial case samples
    // lower left and upper right of the centre, away from the horizontal and vertical lines
    // through it.
    const Case cases[] = {{UiImage::FillMethod::Horizontal, 0, {50, 100}, {150, 100}},
                          {UiImage::FillMethod::Horizontal, 1, {150, 100}, {50, 100}},
                          {UiImage::FillMethod::Vertical, 0, {100, 50}, {100, 150}},
                          {UiImage::FillMethod::Radial360, 0, {50, 60}, {150, 140}}};
    for (const Case& c : cases) {
        scene().DestroyAll();
        Canvas* cv = MakeCanvas();
        GameObject* n = UiNode("bar", cv->gameObject(), {0, 0}, {0, 0}, {100, 100}, {200, 200});
        auto* img = n->AddComponent<UiImage>();
        img->sprite = SolidSprite({{1, 0, 0, 1}});
        img->type = UiImage::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = 0.5f;
        Draw();
        EXPECT_TRUE(Near(At(100 + c.shown.x, 100 + c.shown.y), kRed)) << int(c.method) << "/" << c.origin;
        EXPECT_TRUE(Near(At(100 + c.hidden.x, 100 + c.hidden.y), kBlack)) << int(c.method) << "/" << c.origin;
    }
}

TEST_F(RenderTest, CanvasGroupAlphaFadesItsSubtree) {
    Canvas* cv = MakeCanvas();
    GameObject* panel = UiNode("panel", cv->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // The group sits on the parent, which has no image of its own, so the child's fade can only
    // come down the tree: white at 0.5 over black is 128.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* n = UiNode("img", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    n->AddComponent<UiImage>()->color = {1, 1, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At(540, 960), {128, 128, 128}, 3)) << At(540, 960);
}

TEST_F(RenderTest, OverlayCanvasDrawsOverSpritesAndCameraCanvasSortsWithThem) {
    struct Case {
        CanvasRenderMode mode;
        const char* spriteLayer;
        Rgb top;
    };
    // The canvas keeps its default layer and order. In camera mode a sprite on Default with order
    // 1 therefore sorts above it and one on layer "1" below, while the overlay canvas covers the
    // sprite despite its order.
    const Case cases[] = {{CanvasRenderMode::ScreenSpaceOverlay, "Default", kBlue},
                          {CanvasRenderMode::ScreenSpaceCamera, "Default", kRed},
                          {CanvasRenderMode::ScreenSpaceCamera, "1", kBlue}};
    for (const Case& c : cases) {
        scene().DestroyAll();
        MakeCamera();
        MakeSprite("s", {1, 0, 0, 1}, {0, 0, 0}, c.spriteLayer, 1);
        Canvas* cv = MakeCanvas(c.mode);
        UiNode("img", cv->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50})->AddComponent<UiImage>()->color = {0, 0, 1, 1};
        Draw();
        EXPECT_TRUE(Near(At(540, 960), c.top)) << int(c.mode) << " " << c.spriteLayer << ": " << At(540, 960);
    }
}

TEST_F(RenderTest, ChineseAndEnglishLabelsBothDrawGlyphs) {
    ASSERT_FALSE(Text::DefaultFontPath().empty());
    Canvas* cv = MakeCanvas();
    auto label = [&](const char* name, const char* text, float y) {
        GameObject* n = UiNode(name, cv->gameObject(), {0, 0}, {0, 0}, {0, y}, {1080, 200});
        auto* t = n->AddComponent<Text>();
        t->text = text;
        t->fontSize = 80;
    };
    label("zh", "威士忌机器人", 1500);
    label("en", "Whiskbot", 1000);
    // Three characters against the six of the Chinese label. If those six also came out as
    // missing-glyph boxes, their ink would be about twice this, which is why the last check asks
    // for more than double.
    label("tofu", "\xEE\x80\x80\xEE\x80\x81\xEE\x80\x82", 500);  // private-use: no glyphs in the font
    Draw();
    // Bright pixels and the set of lit columns of each band.
    auto ink = [&](float y0) {
        int lit = 0;
        std::set<int> cols;
        // Steps of 2 on both axes visit one pixel in four, so the limits below count samples, not
        // pixels.
        for (int y = int(y0); y < int(y0) + 200; y += 2)
            for (int x = 0; x < 1080; x += 2)
                if (At(float(x), float(y)).r > 128) ++lit, cols.insert(x);
        return std::pair(lit, cols.size());
    };
    auto [zh, zhCols] = ink(1500);
    auto [en, enCols] = ink(1000);
    auto [tofu, tofuCols] = ink(500);
    EXPECT_GT(zh, 1500);
    EXPECT_GT(en, 800);
    // Real glyphs are not the font's empty boxes: far more ink than box outlines.
    EXPECT_GT(zh, tofu * 2) << "CJK glyphs look like missing-glyph boxes";
    (void)zhCols, (void)enCols, (void)tofuCols;
}

TEST_F(RenderTest, UnchangedLabelIsNotRasterisedAgain) {
    Canvas* cv = MakeCanvas();
    auto* t = UiNode("t", cv->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100})->AddComponent<Text>();
    t->text = "42";
    Draw();
    // The counter is static and keeps growing, so only the difference from here on is compared.
    // The first draw has already rasterised the text.
    long before = Text::rasterCount();
    t->color = {1, 0, 0, 1};  // colour alone: no new raster
    Draw();
    Draw();
    EXPECT_EQ(Text::rasterCount(), before);
    t->text = "43";
    Draw();
    EXPECT_EQ(Text::rasterCount(), before + 1);
    // With the cache off, the unchanged text is rasterised once more. The switch is static too, so
    // it has to go back on before other tests run.
    Text::SetCacheEnabled(false);
    Draw();
    Text::SetCacheEnabled(true);
    EXPECT_EQ(Text::rasterCount(), before + 2);
}

TEST_F(RenderTest, LabelShadowDrawsAnOffsetCopyWithoutANewRaster) {
    // White text over white: only the shadow shows where the label is.
    MakeCamera({0, 0, -10}, 9.6f, Color::White());
    Canvas* cv = MakeCanvas();
    auto* t = UiNode("t", cv->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200})->AddComponent<Text>();
    t->text = "GIFT";
    t->fontSize = 120;
    t->alignment = TextAnchor::MiddleCenter;
    // Scans the label's own box, 800 by 200 around the centre. The shadow's red of 0.2 is about
    // 51, well under the limit of 100, which the white background never meets.
    auto darkPixels = [&] {
        int n = 0;
        for (int y = 860; y < 1060; y += 2)
            for (int x = 140; x < 940; x += 2) n += At(float(x), float(y)).r < 100;
        return n;
    };
    Draw();
    EXPECT_EQ(darkPixels(), 0);
    long rasters = Text::rasterCount();
    t->shadowColor = {0.2f, 0.1f, 0.3f, 1};
    Draw();
    // Only the offset rim of each glyph shows: some ink, not whole letters.
    EXPECT_GT(darkPixels(), 200);
    EXPECT_EQ(Text::rasterCount(), rasters);
}

TEST_F(RenderTest, BloomGlowsInTheTintColour) {
    struct Case {
        Color tint;
        int channel;  // -1: all channels alike
    };
    const Case cases[] = {{{0, 0, 1, 1}, 2}, {{0, 1, 0, 1}, 1}, {{1, 0, 0, 1}, 0}, {{1, 1, 1, 1}, -1}};
    for (const Case& c : cases) {
        scene().DestroyAll();
        Camera* cam = MakeCamera();
        auto* bloom = cam->gameObject()->AddComponent<Bloom>();
        bloom->tint = c.tint;
        bloom->intensity = 1;
        SpriteRenderer* sr = MakeSprite("s", {1, 1, 1, 1}, {0, 0, 0});
        // Scaled by 3, the sprite ends 1.5 units from the centre; the sample at 1.62 lies 12
        // pixels beyond that.
        sr->gameObject()->transform.localScale = {3, 3, 1};
        Draw();
        // Just outside the sprite's edge, where only the glow reaches.
        Rgb g = At(cam->WorldToScreenPoint({1.62f, 0, 0}));
        int ch[3] = {g.r, g.g, g.b};
        if (c.channel < 0) {
            EXPECT_GT(g.r, 20);
            EXPECT_NEAR(g.r, g.b, 4);
            EXPECT_NEAR(g.r, g.g, 4);
        } else {
            EXPECT_GT(ch[c.channel], 20) << g;
            // A channel that is zero in the tint must get next to no glow, even though the sprite
            // itself is white.
            for (int k = 0; k < 3; ++k) {
                if (k != c.channel) {
                    EXPECT_LT(ch[k], 4) << g;
                }
            }
        }
    }
}

TEST_F(RenderTest, BlendOverlayShiftsTheSpriteTowardItsColour) {
    MakeCamera();
    SpriteRenderer* sr = MakeSprite("s", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0});
    Draw();
    Rgb plain = At(540, 960);
    auto* ov = sr->gameObject()->AddComponent<BlendOverlay>();
    ov->overlayColor = {1, 0, 0, 1};
    Draw();
    Rgb tinted = At(540, 960);
    EXPECT_GT(tinted.r, tinted.g + 40) << plain << " -> " << tinted;
    // Disabling must bring back the plain picture, so the overlay may not change the sprite's
    // colour for good.
    ov->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At(540, 960), plain));
}
