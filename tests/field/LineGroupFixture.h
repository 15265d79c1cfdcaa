/*
 * Builds a scene in which tests can spawn floors one at a time and inspect what appeared. Build
 * creates the camera, the line and pickup templates, the LineGroup and the view objects, and SetUp
 * then wires them to the player and the controller. A test calls Next, which moves the player,
 * runs SpawnLine once and reads the result back from lastLineID, lineDic and the controller's
 * pickup list. The returned Floor is a snapshot, so later movement of the line does not change it.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "field/LineFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/LineGroup.h"
#include "field/Pickup.h"
#include "flow/GameView.h"

// The floor builder on the controller, with its templates, a camera fitted
// to the 10.8-unit width, and the view objects the pickups touch.
class LineGroupTest : public FieldTest {
protected:
    void Build(Scene& s) override {
        GameObject* camObj = s.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 9.6f;
        camObj->transform.SetPosition({0, 0, -10});

        prefab = Template(s, "Line", Line::kPassableLayer);
        halfPrefab = Template(s, "HalfLine", Line::kPassableLayer);
        canTemplate = s.CreateObject("CatCan");
        canTemplate->AddComponent<Pickup>()->kind = PickupKind::CatCan;
        canTemplate->SetActive(false);
        coinTemplate = s.CreateObject("GoldCoin");
        coinTemplate->AddComponent<Pickup>()->kind = PickupKind::GoldCoin;
        coinTemplate->SetActive(false);

        // The controller object is looked up, not created, so it has to be in the scene before
        // Build runs.
        GameObject* c = s.FindRoot("GameControll");
        lines = c->AddComponent<LineGroup>();
        lines->prefab = prefab;
        lines->halfPrefab = halfPrefab;

        GameObject* v = s.CreateObject("GameView");
        view = v->AddComponent<GameView>();
        card = s.CreateObject("ReviveCard", v);
        card->SetActive(false);
        grid = s.CreateObject("Contain", v);
        // Ten can icons, all starting hidden, so one that is active later was switched on during
        // the test.
        for (int i = 0; i < 10; ++i) s.CreateObject("Can" + std::to_string(i), grid)->SetActive(false);
        goldText = s.CreateObject("GoldText", v)->AddComponent<Text>();
        reviveIcon = s.CreateObject("ReviveIcon", v)->AddComponent<UiImage>();
        reviveIcon->SetEnabled(false);
    }

    void SetUp() override {
        // The base goes first: the pointers used below, from the player to the LineGroup, have to
        // be filled before they are wired together.
        FieldTest::SetUp();
        lines->player = player;
        lines->ctr = ctr;
        ctr->lineGroupCtr = lines;
        ctr->lineGridDelta = 6;
        ctr->gameCamear = cam;
        ctr->pickups.catCan = canTemplate;
        ctr->pickups.goldCoin = coinTemplate;
        ctr->pickups.reviveCard1Floor = 55;
        ctr->pickups.reviveCard2Floor = 105;
        ctr->view = view;
        view->reviveCard = card;
        view->catCanGrid = grid;
        view->gameGoldCoinTxt = goldText;
        view->gameReviveIMG = reviveIcon;
        // Five entries of 1 give the first five indexes a value to read.
        data->enemyLiveCountPerLv.assign(5, 1);
        PlacePlayer(0, -7.5f);
        // The edges InitStart would take from the camera, for tests that build floor by floor.
        lines->leftLinePOS = {kLeft, 0, 0};
        lines->RightLinePOS = {kRight, 0, 0};
    }

    static GameObject* Template(Scene& s, const std::string& name, int layer) {
        GameObject* t = s.CreateObject(name);
        t->tag = "Line";
        t->SetLayer(layer);
        t->AddComponent<SpriteRenderer>()->sprite = RopeSprite();
        t->AddComponent<Line>();
        t->SetActive(false);
        return t;
    }

    // What one SpawnLine call built.
    struct Floor {
        int id = 0;
        // False when SpawnLine left lastLineID unchanged; the fields after it then keep their
        // defaults and describe no line.
        bool built = false;
        bool half = false;
        float y = 0;
        float anchorX = 0;
        std::vector<GameObject*> pickups;
    };

    // Builds the next floor with the player kept low enough for it to be built.
    Floor Next() {
        // Both values are taken before the spawn, as the result is worked out from the difference.
        int before = lines->lastLineID;
        size_t pickupsBefore = ctr->pickups.catCanList.size();
        // Twenty below the last line: with that line at y 30 the player goes to y 10. This
        // overrides any position the test had set.
        PlacePlayer(0, lines->theLastLineY - 20);
        lines->SpawnLine();
        Floor f;
        f.id = lines->lastLineID;
        f.built = f.id != before;
        if (!f.built) return f;
        Line* l = lines->lineDic[f.id];
        f.half = l->isBranch();
        f.y = l->transform().position().y;
        f.anchorX = l->transform().position().x;
        // New pickups are the tail of the list. With 3 entries before and 5 after, indexes 3 and 4
        // belong to this floor, which holds as long as SpawnLine appends and removes nothing.
        for (size_t i = pickupsBefore; i < ctr->pickups.catCanList.size(); ++i) f.pickups.push_back(ctr->pickups.catCanList[i]);
        return f;
    }

    // An object without a Pickup counts as no match, but g itself must not be null.
    static bool Is(const GameObject* g, PickupKind k) {
        const Pickup* p = g->GetComponent<Pickup>();
        return p && p->kind == k;
    }
    static bool IsCan(const GameObject* g) { return Is(g, PickupKind::CatCan); }
    static bool IsCoin(const GameObject* g) { return Is(g, PickupKind::GoldCoin); }

    Camera* cam = nullptr;
    LineGroup* lines = nullptr;
    GameObject* prefab = nullptr;
    GameObject* halfPrefab = nullptr;
    GameObject* canTemplate = nullptr;
    GameObject* coinTemplate = nullptr;
    GameView* view = nullptr;
    GameObject* card = nullptr;
    GameObject* grid = nullptr;
    Text* goldText = nullptr;
    UiImage* reviveIcon = nullptr;
};
