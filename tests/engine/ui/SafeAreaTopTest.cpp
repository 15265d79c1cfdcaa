// A top bar moves below the screen's safe-area inset and back.
#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaTop.h"

TEST_F(AppTest, SafeAreaTopMovesATopBarBelowTheInset) {
    GameObject* bar = nullptr;
    GameObject* backdrop = nullptr;
    scene().Load([&](Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        bar = GameObject::Create("Bar", canvas);
        auto* rt = bar->AddComponent<RectTransform>();
        // With the anchor on the top edge, a height of 120 and a centre 60 below it, the bar's top
        // edge starts exactly at 1920.
        rt->SetAnchor({0.5f, 1});
        rt->sizeDelta = {1080, 120};
        rt->SetAnchoredPosition({0, -60});
        bar->AddComponent<SafeAreaTop>();
        backdrop = GameObject::Create("Backdrop", canvas);
        backdrop->AddComponent<RectTransform>()->Stretch();
    });
    Frames(1);
    // Reads the rectangle anew at each call, since it changes between frames.
    auto top = [&] { return bar->GetComponent<RectTransform>()->screenRect(); };
    EXPECT_FLOAT_EQ(top().y + top().height, 1920);
    // An inset of 96 must bring the bar's top edge from 1920 down to 1824 within one frame.
    Screen::SetSafeTop(96);
    Frames(1);
    EXPECT_FLOAT_EQ(top().y + top().height, 1920 - 96);
    // The backdrop still covers every row, the inset's too.
    Rect full = backdrop->GetComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(full.y + full.height, 1920);
    // Returning to exactly 1920 shows that the shift does not add up over changes.
    Screen::SetSafeTop(0);
    Frames(1);
    EXPECT_FLOAT_EQ(top().y + top().height, 1920);
}
