#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "widgets/SkinScrollView.h"
#include "widgets/SkinScrollViewGroup.h"
#include "widgets/SkinScrollViewItem.h"
#include "widgets/uiSkinGroup.h"
#include "widgets/uiSkinItem.h"

// Records the named messages its object receives.
class MessageLog : public Component {
public:
    std::vector<std::pair<std::string, int>> got;
    void OnMessage(std::string_view name, int arg) override { got.emplace_back(std::string(name), arg); }
    int Count(std::string_view name) const {
        int n = 0;
        for (auto& g : got) n += g.first == name;
        return n;
    }
};

// A bare two-level carousel: "SkinView" with four groups of four items. The
// group slots step down the screen and fade; the item slots step right with
// odd offsets so mid-step positions land on halves.
class CarouselTest : public AppTest {
protected:
    static constexpr double kDt = 1.0 / 64;  // exact in binary: steps end on known frames

    static Vec3 GroupSlot(int i) { return {0, -200.0f * float(i), float(i)}; }
    static Vec3 ItemSlot(int i) { return {101.0f * float(i), 0, 0}; }
    static float GroupAlpha(int i) { return 1.0f - 0.2f * float(i); }

    void SetUp() override {
        AppTest::SetUp();
        scene().Load([this](Scene&) {
            GameObject* root = GameObject::Create("SkinView");
            rootLog = root->AddComponent<MessageLog>();
            for (int g = 0; g < 4; ++g) {
                GameObject* group = GameObject::Create("Group" + std::to_string(g), root);
                group->transform.localPosition = GroupSlot(g);
                group->transform.localScale = {1.0f - 0.1f * float(g), 1.0f - 0.1f * float(g), 1};
                group->AddComponent<CanvasGroup>()->alpha = GroupAlpha(g);
                group->AddComponent<uiSkinGroup>()->m_groupID = -1;
                for (int i = 0; i < 4; ++i) {
                    GameObject* item = GameObject::Create("Item" + std::to_string(i), group);
                    item->transform.localPosition = ItemSlot(i);
                    item->AddComponent<CanvasGroup>()->alpha = 1.0f - 0.25f * float(i);
                    item->AddComponent<SkinScrollViewItem>();
                    item->AddComponent<uiSkinItem>()->m_id = -1;
                    itemLogs[g][i] = item->AddComponent<MessageLog>();
                }
                group->AddComponent<SkinScrollViewGroup>();
            }
            view = root->AddComponent<SkinScrollView>();
        });
        Frames(1);
    }
    void Frames(int n) { AppTest::Frames(n, kDt); }
    SkinScrollViewGroup* Group(int g) { return view->GetCardItem(g); }
    GameObject* GroupObj(int g) { return Group(g)->gameObject(); }
    GameObject* ItemObj(int g, int i) { return Group(g)->GetCardItem(i)->gameObject(); }

    // Press at from, drag through the points, release; one frame each.
    void Drag(Vec2 from, std::vector<Vec2> through) {
        Input::FeedPointerDown(from);
        Frames(1);
        for (Vec2 p : through) {
            Input::FeedPointerMove(p);
            Frames(1);
        }
        Input::FeedPointerUp();
        Frames(1);
    }
    void Swipe(Vec2 d) { Drag({540, 960}, {{540 + d.x / 2, 960 + d.y / 2}, {540 + d.x, 960 + d.y}}); }
    // Waits out a step in progress.
    void Settle() { Frames(20); }

    SkinScrollView* view = nullptr;
    MessageLog* rootLog = nullptr;
    MessageLog* itemLogs[4][4]{};
};
