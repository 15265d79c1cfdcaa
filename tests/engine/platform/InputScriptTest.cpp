/*
 * Feeds input scripts to a headless App and checks what components read from Input on each frame.
 * A test first builds its objects under "Root", with a recorder among them, and then calls
 * RunScript, which writes the script, configures the app and steps the frames. A recorder adds one
 * entry per Update, so an entry's index is the frame number used in the script.
 */
#include <fstream>

#include "engine/render/RenderFixture.h"
#include "engine/ui/Button.h"

namespace {
// Positions are compared exactly, which suits the whole numbers the scripts use.
struct PointerLog {
    bool down, held, up;
    Vec2 pos;
    bool operator==(const PointerLog&) const = default;
};
// Records the pointer as game code sees it, once per frame.
struct PointerRecorder : Component {
    std::vector<PointerLog> frames;
    void Update() override {
        frames.push_back({Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp(),
                          Input::mousePosition().xy()});
    }
};
}  // namespace

class InputScriptTest : public AppTest {
protected:
    // The scene has to exist before this call, because all the frames run inside it. If Configure
    // fails, the ASSERT leaves just this helper, and the recorders stay empty.
    void RunScript(const std::string& text, int frames) {
        std::string path = dir / "input.txt";
        std::ofstream(path) << text;
        AppOptions o;
        o.headless = true;
        o.dataDir = dir.path.string();
        o.scriptFile = path;
        o.seed = 1;
        ASSERT_EQ(app.Configure(o), 0);
        // Tap paths start below this object: "Canvas/Play" means the Play object in Root's Canvas.
        app.scriptRoot = "Root";
        InstallUiScriptHooks(app);
        Frames(frames);
    }
};

TEST_F(InputScriptTest, ScriptFeedsPointerStatesFrameByFrame) {
    auto* rec = GameObject::Create("Root")->AddComponent<PointerRecorder>();
    RunScript("1 down 100 200\n2 move 150 250\n3 move 160 260\n4 up\n6 down 10 20\n6 up\n", 8);
    // Frame 0 has no command and reads as idle. On frame 6 the press and release share a frame, so
    // down and up are both true while held is false. The position stays after a release.
    const PointerLog want[] = {
        {false, false, false, {0, 0}},      {true, true, false, {100, 200}}, {false, true, false, {150, 250}},
        {false, true, false, {160, 260}},   {false, false, true, {160, 260}}, {false, false, false, {160, 260}},
        {true, false, true, {10, 20}},      {false, false, false, {10, 20}},
    };
    ASSERT_EQ(rec->frames.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const PointerLog& g = rec->frames[i];
        EXPECT_EQ(g, want[i]) << "frame " << i << ": down " << g.down << " held " << g.held << " up " << g.up << " at "
                              << g.pos.x << "," << g.pos.y;
    }
}

TEST_F(InputScriptTest, TapPressesAndReleasesAtTheCentreOfTheUiObject) {
    GameObject* root = GameObject::Create("Root");
    auto* rec = root->AddComponent<PointerRecorder>();
    GameObject* canvas = GameObject::Create("Canvas", root);
    canvas->AddComponent<Canvas>();
    GameObject* b = GameObject::Create("Play", canvas);
    auto* rt = b->AddComponent<RectTransform>();
    rt->SetAnchor({0, 0});
    rt->sizeDelta = {200, 100};
    rt->SetAnchoredPosition({300, 400});
    b->AddComponent<UiImage>();
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // A tap takes two frames: pressed on frame 2, released on frame 3, with one click in all. The
    // tap on the missing object makes no click and logs an error naming its path.
    RunScript("2 tap Canvas/Play\n5 tap Canvas/Missing\n", 7);
    EXPECT_EQ(clicks, 1);
    ASSERT_GE(rec->frames.size(), 4u);
    EXPECT_EQ(rec->frames[2], (PointerLog{true, true, false, {300, 400}}));
    EXPECT_EQ(rec->frames[3], (PointerLog{false, false, true, {300, 400}}));
    bool logged = false;
    for (const std::string& l : Log::ErrorLines()) logged |= l.find("Canvas/Missing") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(InputScriptTest, BackKeyLastsOneFrame) {
    struct BackRecorder : Component {
        std::vector<bool> seen;
        void Update() override { seen.push_back(Input::BackPressed()); }
    };
    auto* rec = GameObject::Create("Root")->AddComponent<BackRecorder>();
    RunScript("1 key back\n", 3);
    EXPECT_EQ(rec->seen, (std::vector<bool>{false, true, false}));
}
