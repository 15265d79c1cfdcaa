// The back key goes to the topmost open panel first, and only an unheard
// press reaches the screens.
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/BackClosable.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"

namespace {
// Records whether a screen saw the back key in each frame.
struct BackListener : Component {
    // Must be set before the first frame, because Update dereferences it unchecked.
    std::vector<bool>* seen = nullptr;
    void Update() override { seen->push_back(Input::BackPressed()); }
};

class BackClosableTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        scene().Load([this](Scene&) {
            GameObject::Create("Screen")->AddComponent<BackListener>()->seen = &seen;
        });
        Frames(1);
        // Drops the entry of the warm-up frame, so that later entries come from the test's own
        // frames.
        seen.clear();
    }
    // The component goes on before the active state is set, so a panel made closed enters the
    // stack only through a later SetActive(true).
    GameObject* Panel(const char* name, bool open) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<BackClosable>();
        g->SetActive(open);
        return g;
    }
    // Feeds one press and runs exactly one frame, so each call adds one entry to seen.
    void Back() {
        Input::FeedBack();
        Frames(1);
    }
    std::vector<bool> seen;
};

TEST_F(BackClosableTest, ClosesTheMostRecentlyOpenedPanelFirstThenTheScreenHearsIt) {
    GameObject* store = Panel("Store", true);
    GameObject* box = Panel("Box", false);
    GameObject* later = Panel("Later", false);
    box->SetActive(true);  // opened over the store
    later->SetActive(true);
    later->SetActive(false);  // opened and closed again: off the stack
    EXPECT_EQ(BackStack::Top(), box->GetComponent<BackClosable>());

    Back();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(store->activeSelf());
    Back();
    EXPECT_FALSE(store->activeSelf());
    EXPECT_EQ(BackStack::Top(), nullptr);
    Back();
    // Box and Store each consumed a press. The third found the stack empty and got through to the
    // screen.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

// The panels open in the order handler, button, blocking, so the presses meet them in reverse.
TEST_F(BackClosableTest, ClosingRunsTheHandlerOrClicksTheCloseControlOrBlocks) {
    int handled = 0, clicked = 0;
    GameObject* withHandler = Panel("Handler", true);
    withHandler->GetComponent<BackClosable>()->onBack = [&] { ++handled; };
    GameObject* withButton = Panel("Button", true);
    GameObject* close = GameObject::Create("Close", withButton);
    auto* b = close->AddComponent<Button>();
    // The listener closes the panel itself, so a closed panel shows that the click went through.
    b->onClick.AddListener([&] { ++clicked; withButton->SetActive(false); });
    withButton->GetComponent<BackClosable>()->closeButton = b;
    GameObject* blocking = Panel("Blocking", true);
    blocking->GetComponent<BackClosable>()->blocks = true;

    Back();  // the blocking box swallows it
    EXPECT_TRUE(blocking->activeSelf());
    // Taking the blocking panel away by hand brings the button panel to the top.
    blocking->SetActive(false);
    close->SetActive(false);
    Back();  // no close control showing: kept, nothing closes
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(withButton->activeSelf());
    close->SetActive(true);
    Back();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(withButton->activeSelf());
    Back();
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(withHandler->activeSelf());  // the handler decides what closing means
    // Even the presses that closed nothing stay hidden from the screen.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false}));
}

TEST_F(BackClosableTest, APanelUnderAClosedParentOrDestroyedIsNotOnTop) {
    GameObject* menu = GameObject::Create("Menu");
    GameObject* inMenu = Panel("InMenu", false);
    inMenu->SetParent(menu);
    inMenu->SetActive(true);
    GameObject* gone = Panel("Gone", true);
    EXPECT_EQ(BackStack::Top(), gone->GetComponent<BackClosable>());
    GameObject::Destroy(gone);
    Frames(1);
    EXPECT_EQ(BackStack::Top(), inMenu->GetComponent<BackClosable>());
    // Only the parent is switched off. InMenu itself is never closed, yet it must no longer be on
    // top.
    menu->SetActive(false);
    EXPECT_EQ(BackStack::Top(), nullptr);
    Back();
    // The frame run after Destroy logged an entry too, so only the last one belongs to this press.
    EXPECT_EQ(seen.back(), true);
}
}  // namespace
