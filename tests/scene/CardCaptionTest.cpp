// A store card's caption stays readable however far the carousel shrinks its
// card, moves onto its pill once it outgrows the card, and is left out on the
// smallest cards.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "scene/CardCaption.h"

namespace {

struct Case {
    float rowScale, cardScale;  // the two rings' scales over the card
    float drawnFont;            // the caption's font size on screen
    bool onPill, shown;
};

TEST_F(AppTest, CardCaptionKeepsItsSizeOnScreenAndLeavesTheSmallestCardsOut) {
    const Color cocoa{0.36f, 0.22f, 0.16f, 1};
    const Case cases[] = {
        {1, 1, 68, false, true},        // the centred card: as built
        {1, 0.62f, 51, false, true},    // beside it: grown in its band
        {0.45f, 1, 51, true, true},     // a row above or below: on the pill
        {0.45f, 0.62f, 0, false, false},  // that row's far neighbours: left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowScale << " x " << c.cardScale);
        GameObject *row = nullptr, *card = nullptr, *tag = nullptr;
        Text* name = nullptr;
        UiImage* pill = nullptr;
        scene().Load([&](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            row = GameObject::Create("Row", canvas);
            row->AddComponent<RectTransform>()->sizeDelta = {1080, 680};
            card = GameObject::Create("Card", row);
            card->AddComponent<RectTransform>()->sizeDelta = {540, 680};
            tag = GameObject::Create("Tag", card);
            tag->AddComponent<RectTransform>()->sizeDelta = {440, 104};
            pill = tag->AddComponent<UiImage>();
            name = GameObject::Create("Name", tag)->AddComponent<Text>();
            name->gameObject()->AddComponent<RectTransform>()->Stretch();
            name->text = "Super Pup";
            name->fontSize = 68;
            auto* caption = tag->AddComponent<CardCaption>();
            caption->caption = name;
            caption->pill = pill;
            caption->inCard = cocoa;
            caption->onPill = Color::White();
        });
        row->transform.localScale = {c.rowScale, c.rowScale, 1};
        card->transform.localScale = {c.cardScale, c.cardScale, 1};
        Frames(2);
        const float drawn = float(name->fontSize) * c.rowScale * c.cardScale * tag->transform.localScale.x;
        EXPECT_FLOAT_EQ(pill->color.a, c.onPill ? 1.0f : 0.0f);
        if (!c.shown) {
            EXPECT_FLOAT_EQ(name->color.a, 0);
            continue;
        }
        EXPECT_NEAR(drawn, c.drawnFont, 0.01f);
        EXPECT_FLOAT_EQ(name->color.a, 1);
        EXPECT_FLOAT_EQ(name->color.r, c.onPill ? 1.0f : cocoa.r);
    }
}

}  // namespace
