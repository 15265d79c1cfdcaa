// The Animator lives below the UI; it drives a UI image through the picture
// interface the image implements, and a sprite renderer first when both are there.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

namespace {
// Carries a name and no picture, which is enough for tests that only ask which frame is shown.
SpritePtr Frame(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Two frames at 10 fps last 0.1 s each, and alpha falls evenly from 1 to 0 over the same 0.2 s.
AnimState TwoFramesFadingOut() {
    AnimState s;
    s.name = "Blink";
    s.frames = {Frame("a"), Frame("b")};
    s.fps = 10;
    s.loop = false;
    s.alphaKeys = {{0, 1}, {0.2f, 0}};
    return s;
}

using AnimatorOnUi = AppTest;

TEST_F(AnimatorOnUi, DrivesTheImagesFrameAndAlpha) {
    GameObject* g = GameObject::Create("Icon");
    auto* img = g->AddComponent<UiImage>();
    auto* anim = g->AddComponent<Animator>();
    anim->AddState(TwoFramesFadingOut());
    anim->Play("Blink");
    // 0.15 s x 10 fps = 1.5, so the second frame shows; alpha is 1 - 0.15 / 0.2 = 0.25.
    anim->Step(0.15f);
    ASSERT_NE(img->sprite, nullptr);
    EXPECT_EQ(img->sprite->name, "b");
    EXPECT_NEAR(img->color.a, 0.25f, 1e-4);
}

TEST_F(AnimatorOnUi, ASpriteRendererOnTheSameObjectIsDrivenInstead) {
    GameObject* g = GameObject::Create("Both");
    auto* img = g->AddComponent<UiImage>();
    auto* sr = g->AddComponent<SpriteRenderer>();
    auto* anim = g->AddComponent<Animator>();
    anim->AddState(TwoFramesFadingOut());
    anim->Play("Blink");
    // 0.05 s is still in the first frame, with alpha 1 - 0.05 / 0.2 = 0.75.
    anim->Step(0.05f);
    ASSERT_NE(sr->sprite, nullptr);
    EXPECT_EQ(sr->sprite->name, "a");
    EXPECT_NEAR(sr->color.a, 0.75f, 1e-4);
    // The image was added before the renderer and still stays untouched: no sprite, full alpha.
    EXPECT_EQ(img->sprite, nullptr);
    EXPECT_FLOAT_EQ(img->color.a, 1);
}
}  // namespace
