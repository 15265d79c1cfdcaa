/*
 * Builds small widget trees under one canvas, feeds them pointer and text input, and checks how
 * they react once a frame has run. Rebuild gives each UiTest, and each row of the click table, an
 * empty scene with the input state and click count reset. Press and Release each feed one event
 * and run one frame, so a pointer click takes both, in that order, while Click on a button skips
 * the pointer. Screen positions have y pointing up, with the canvas centre at (540, 960). The
 * UiEvent test at the end needs no scene.
 */
#include "engine/render/RenderFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/Toggle.h"

// Widgets need no drawing: the pointer pass runs in the frame loop.
class UiTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Rebuild();
    }
    // Also called in mid-test, after which root, canvas and any node pointers from before are
    // stale. UiEvents and TextEntry are reset separately because their state is not part of the
    // scene.
    void Rebuild() {
        scene().DestroyAll();
        UiEvents::Reset();
        TextEntry::Reset();
        clicks = 0;
        root = GameObject::Create("Root");
        canvas = GameObject::Create("Canvas", root);
        canvas->AddComponent<Canvas>();
    }
    // pos is the offset of the node's centre from its parent's centre: size 400 x 400 at {0, 0} on
    // the canvas has its top left at (540 - 200, 960 + 200).
    GameObject* Node(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return g;
    }
    // A 200 x 100 button centred at (540 + x, 960 + y) counting its clicks.
    Button* MakeButton(const char* name, Vec2 pos = {0, 0}) {
        GameObject* g = Node(name, canvas, pos, {200, 100});
        // The image takes the button's tint. An image alone is enough to catch the pointer, as the
        // cover panel in the click table shows.
        g->AddComponent<UiImage>();
        auto* b = g->AddComponent<Button>();
        b->onClick.AddListener([this] { ++clicks; });
        return b;
    }
    // The frame lets the pointer pass handle the press before a release is fed.
    void Press(Vec2 p) {
        Input::FeedPointerDown(p);
        Frames(1);
    }
    void Release(Vec2 p) {
        Input::FeedPointerUp(p);
        Frames(1);
    }
    GameObject* root;
    GameObject* canvas;
    int clicks = 0;
};

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        bool interactable, groupInteractable, covered;
        int clicks;
    };
    // The button covers x 440 to 640 and y 910 to 1010, so the first point is on it and the second
    // well clear of it.
    const Vec2 in{560, 980}, out{900, 300};
    const Case cases[] = {
        {"release inside", in, in, true, true, false, 1},
        {"release outside", in, out, true, true, false, 0},
        {"press outside, release inside", out, in, true, true, false, 0},
        {"not interactable", in, in, false, true, false, 0},
        {"group not interactable", in, in, true, false, false, 0},
        {"covered by a panel on top", in, in, true, true, true, 0},
    };
    for (const Case& c : cases) {
        Rebuild();
        Button* b = MakeButton("Btn");
        b->interactable = c.interactable;
        // The group sits on the canvas, the button's parent, so switching it off must reach down
        // to the button.
        canvas->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        // Created after the button under the same parent, so it lies on top; at 1080 x 1920 it
        // covers the whole canvas.
        if (c.covered) Node("Cover", canvas, {0, 0}, {1080, 1920})->AddComponent<UiImage>();
        Frames(1);
        Press(c.down);
        Release(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(UiTest, TopmostOfTwoOverlappingButtonsGetsTheClick) {
    int under = 0, over = 0;
    MakeButton("Under")->onClick.AddListener([&] { ++under; });
    // Centred at x = 590, this one spans 490 to 690 and the first 440 to 640. The press at 600
    // hits both, and the later sibling wins.
    MakeButton("Over", {50, 0})->onClick.AddListener([&] { ++over; });
    Frames(1);
    Press({600, 960});
    Release({600, 960});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(UiTest, PressOnAButtonLeavesTheRawPointerToGameCode) {
    // Adds up the frames that report a press or a release, so a total of 1 means seen once,
    // neither swallowed by the button nor repeated.
    struct Reader : Component {
        int downs = 0, ups = 0;
        void Update() override {
            downs += Input::GetMouseButtonDown();
            ups += Input::GetMouseButtonUp();
        }
    };
    MakeButton("Btn");
    auto* reader = root->AddComponent<Reader>();
    Frames(1);
    Press({540, 960});
    Release({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reader->downs, 1);
    EXPECT_EQ(reader->ups, 1);
}

TEST_F(UiTest, ListenersAreRemovedOneByOneOrAllAtOnce) {
    Button* b = MakeButton("Btn");
    int other = 0;
    int id = b->onClick.AddListener([&] { ++other; });
    b->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    b->onClick.RemoveListener(id);
    b->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
    // Drops the counter added by MakeButton too, so neither the direct click nor the pointer click
    // below moves clicks past 2.
    b->onClick.RemoveAllListeners();
    b->Click();
    Frames(1);
    Press({540, 960});
    Release({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, PressedButtonTakesThePressTint) {
    Button* b = MakeButton("Btn");
    auto* img = b->gameObject()->GetComponent<UiImage>();
    Frames(1);
    Press({540, 960});
    EXPECT_EQ(img->tint, b->pressedColor);
    Release({540, 960});
    EXPECT_EQ(img->tint, b->normalColor);
    // Setting the field changes no colour by itself here; the test runs a frame before it expects
    // the disabled tint.
    b->interactable = false;
    Frames(1);
    EXPECT_EQ(img->tint, b->disabledColor);
}

TEST_F(UiTest, ToggleFlipsOnClickAndReportsTheNewValue) {
    GameObject* g = Node("Tog", canvas, {0, 0}, {100, 100});
    g->AddComponent<UiImage>();
    GameObject* check = Node("Check", g, {0, 0}, {50, 50});
    auto* mark = check->AddComponent<UiImage>();
    // The mark lies over the toggle's centre, right where the test presses, and must not take the
    // click from it.
    mark->raycastTarget = false;
    auto* t = g->AddComponent<Toggle>();
    t->graphic = mark;
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Frames(1);
    Press({540, 960});
    Release({540, 960});
    // The toggle starts switched on, so the first click turns it off and hides the mark.
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(mark->enabled());
    t->SetIsOn(true);
    t->SetIsOn(true);  // unchanged: no event
    t->SetIsOnWithoutNotify(false);
    // False comes from the click and true from the first SetIsOn. The silent change adds nothing,
    // yet still hides the mark.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mark->enabled());
}

TEST_F(UiTest, GridPlacesActiveChildrenInChildOrder) {
    GameObject* grid = Node("Grid", canvas, {0, 0}, {400, 400});  // top-left at (340, 1160)
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    layout->columns = 2;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(Node(("c" + std::to_string(i)).c_str(), grid, {0, 0}, {1, 1}));
    // An inactive child takes no cell, so child 2 moves up into the second column of the first
    // row.
    kids[1]->SetActive(false);
    Frames(1);
    struct Want {
        int child;
        float x, y;  // expected bottom-left corner on screen
    };
    // Child 0 has its bottom at 1160 - 50 = 1110. The next column starts at 340 + 100 + 10 = 450,
    // and the next row's bottom is 1110 - 20 - 50 = 1040.
    const Want want[] = {{0, 340, 1110}, {2, 450, 1110}, {3, 340, 1040}, {4, 450, 1040}};
    for (const Want& w : want) {
        Rect r = kids[size_t(w.child)]->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.x, w.x, 1e-3) << "child " << w.child;
        EXPECT_NEAR(r.y, w.y, 1e-3) << "child " << w.child;
        // The children were made 1 x 1, so a width of 100 shows that the grid sets size as well as
        // place.
        EXPECT_NEAR(r.width, 100, 1e-3);
    }
    // Disabled, the grid leaves moved children where they are.
    layout->SetEnabled(false);
    kids[0]->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_NEAR(kids[0]->GetComponent<RectTransform>()->anchoredPosition().x, 0, 1e-4);
}

TEST_F(UiTest, InputFieldTakesTypedTextWhileFocused) {
    GameObject* g = Node("Field", canvas, {0, 0}, {400, 80});
    g->AddComponent<UiImage>();
    auto* label = Node("Text", g, {0, 0}, {400, 80})->AddComponent<Text>();
    auto* field = g->AddComponent<InputField>();
    field->textComponent = label;
    field->contentType = InputField::ContentType::IntegerNumber;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    TextEntry::FeedText("9");  // not focused: ignored
    Frames(1);
    EXPECT_EQ(field->text(), "");
    Press({540, 960});
    Release({540, 960});
    ASSERT_TRUE(field->isFocused());
    // An integer field drops the letter and keeps the digits around it, so 12a3 becomes 123.
    TextEntry::FeedText("12a3");
    Frames(1);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(label->text, "123");
    // Both are fed before one frame and must be handled in order: the backspace leaves 12, then
    // the submit reports it and ends the focus.
    TextEntry::FeedBackspace();
    TextEntry::FeedSubmit();
    Frames(1);
    EXPECT_EQ(ended, "12");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(UiTest, ScriptQueryReportsLabelTextAndButtonState) {
    // Query paths start below this object, so they begin with Canvas and leave Root out.
    app.scriptRoot = "Root";
    InstallUiScriptHooks(app);
    Button* b = MakeButton("Btn");
    b->interactable = false;
    Node("Label", canvas, {0, 300}, {400, 80})->AddComponent<Text>()->text = "分数 12";
    nlohmann::json q = app.QueryJson("Canvas/Btn");
    EXPECT_EQ(q["interactable"], false);
    EXPECT_EQ(app.QueryJson("Canvas/Label")["text"], "分数 12");
    Vec2 at;
    ASSERT_TRUE(app.uiCenter(b->gameObject(), at));
    EXPECT_NEAR(at.x, 540, 1e-3);
    EXPECT_NEAR(at.y, 960, 1e-3);
}

namespace {
// Code re-binds a button with RemoveAllListeners; what the scene bound stays.
TEST(UiEvent, RemoveAllListenersKeepsPersistentOnes) {
    UiEvent<> e;
    int scene = 0, code = 0;
    e.AddPersistentListener([&] { ++scene; });
    e.AddListener([&] { ++code; });
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(code, 0);
    // The count includes persistent listeners, so it is 1 and not 0 after the removal.
    EXPECT_EQ(e.listenerCount(), 1u);
}
}  // namespace
