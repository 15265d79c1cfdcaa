// The physics side of the player: landing and scoring on rope lines, death on
// enemies, killer zones and lower floors, pickups, and the revive.
#include <string>

#include "engine/core/Saturating.h"
#include "engine/render/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "field/FieldHooks.h"
#include "field/LineGroup.h"
#include "field/enemies/EnemyCtr.h"
#include "field/enemies/EnemyBottomKill.h"
#include "field/Line.h"
#include "field/Linectr.h"
#include "field/PlayerCtr.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

namespace {
// Marks animate only once both the record and the run reach this.
constexpr int kMarkMinScore = 6;
// Revive clears enemies and pickups below this height above the player.
constexpr float kReviveClearAbove = 4;
constexpr float kReviveHeight = 2;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void EnableMark(Animator* ani) {
    if (ani && !ani->enabled()) ani->SetEnabled(true);
}
}  // namespace

void PlayerCtr::OnCollisionEnter2D(const Collision2D& c) {
    if (!Playing() || state == PlayerState::dead) return;
    if (!c.gameObject || !c.gameObject->CompareTag("Enemy") || ctr->isHero) return;
    killMeEnemy = c.gameObject->GetComponent<EnemyCtr>();
    if (c.rigidbody) c.rigidbody->SetVelocity({0, 0});
    ctr->OverGame();
    if (Contains(c.gameObject->name, "Follow"))
        if (EnemyCtr* e = c.gameObject->GetComponent<EnemyCtr>()) e->state = EnemyState::idle;
}

void PlayerCtr::OnCollisionStay2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Line")) return;
    if (Line* line = c.gameObject->GetComponent<Line>()) {
        TouchLine(line);
        return;
    }
    // The start floor: floor 0, before any landing. NOTE: the run's first hop
    // starts while touching it, so only a body no longer rising ends a jump here.
    Linectr* start = c.gameObject->GetComponent<Linectr>();
    if (!start) return;
    touchLine = nullptr;
    bool rising = rig && rig->velocity().y > 0;
    if (start->id == currentLineID && isJumping && !currentLine && !rising &&
        transform().position().y - start->transform().position().y < kStandHeight)
        state = PlayerState::idle;
    else if (start->id < currentLineID && ctr)
        ctr->OverGame();
}

void PlayerCtr::TouchLine(Line* line) {
    touchLine = line;
    float myY = transform().position().y;
    if (line->id == currentLineID) {
        Line* cur = currentLine.get();
        float lineY = cur ? cur->transform().position().y : line->transform().position().y;
        if (isJumping && myY - lineY < kStandHeight) state = PlayerState::idle;
        return;
    }
    if (line->id < currentLineID) {
        if (ctr) ctr->OverGame();
        return;
    }
    bool moving = rig && rig->velocity().Length() != 0;
    if (moving && !(myY - line->transform().position().y < kStandHeight)) return;
    Land(line);
}

void PlayerCtr::Land(Line* line) {
    GameDataBase* data = ctr->data;
    GameView* view = ctr->view;
    currentLine = line;
    int gained = line->id - currentLineID;
    data->currentScore = SaturatingAdd(data->currentScore, gained);
    currentLineID = line->id;
    if (view && view->floorTxt) view->floorTxt->text = std::to_string(data->currentScore);
    state = PlayerState::idle;
    if (data->currentScore % 5 == 0) {
        ctr->needChangeVol = true;
        // The colour phases run 1..4.
        if (++ctr->colorIndex >= 5) ctr->colorIndex = 1;
    }
    if (currentLineID >= 2 && learn && learn->activeSelf()) learn->SetActive(false);
    if (data->bestScore >= kMarkMinScore && data->currentScore >= kMarkMinScore && view) {
        if (currentLineID >= data->bestScore) EnableMark(view->bestMarkAni);
        if (currentLineID >= data->todayBestScore) EnableMark(view->todayBestMarkAni);
        if (currentLineID >= data->todayLastScore) EnableMark(view->lastMarkAni);
        if (currentLineID > data->bestScore && !hasFireWork) {
            hasFireWork = true;
            if (view->fireWork) {
                view->fireWork->gameObject()->SetActive(true);
                view->fireWork->Play();
            }
            if (AudioManager* a = AudioManager::Instance()) a->OneShot2Sound(a->fireWork);
        }
    }
    for (int i = 0; i < gained + 3; ++i)
        if (ctr->lineGroupCtr) ctr->lineGroupCtr->SpawnLine();
    ctr->CheckNewScoreMark();
}

void PlayerCtr::OnTriggerEnter2D(Collider2D* other) {
    if (!Playing() || state == PlayerState::dead || !other) return;
    GameObject* obj = other->gameObject();
    const std::string& name = obj->name;
    if (name == "BottomKill" || name == "TopKill") {
        if (ctr->isHero) return;
        ctr->OverGame();
    }
    if (ctr->isHero) return;
    if (name == "ReviveCard") ctr->AddReviveCard();
    if (Contains(name, "CatCan")) {
        if (ctr->data->catCanNum <= 9) {
            ctr->AddCatCan();
            ctr->OpenCanMove(obj->transform.position().xy(), false, false);
            GameObject::Destroy(obj);
        }
    }
    if (Contains(name, "GoldCoin")) {
        ctr->OpenCanMove(obj->transform.position().xy(), true, false);
        ctr->AddGoldCoin();
        GameObject::Destroy(obj);
    }
}

void PlayerCtr::ResetIdle() {
    isCtrForce = false;
    state = PlayerState::idle;
    gameObject()->SetActive(true);
}

void PlayerCtr::Revive() {
    Line* line = currentLine.get();
    Vec3 pos = transform().position();
    if (line) {
        auto clear = [](Line* l) {
            if (EnemyCtr* e = l->enemy.get()) GameObject::Destroy(e->gameObject());
            if (EnemyCtr* e = l->flyEnemy.get()) GameObject::Destroy(e->gameObject());
        };
        clear(line);
        line->gameObject()->SetLayer(Line::kSolidLayer);
        float y = line->transform().position().y + kReviveHeight;
        if (Line* other = line->anotherLine.get()) {
            other->gameObject()->SetLayer(Line::kSolidLayer);
            clear(other);
            pos = {0, y, 0};
        } else {
            pos = {line->transform().position().x * 0.5f, y, 0};
        }
    }
    transform().SetPosition(pos);
    if (EnemyCtr* k = killMeEnemy.get(); k && k->enemyType == EnemyType::Follow) GameObject::Destroy(k->gameObject());
    if (ctr && ctr->view && ctr->view->fireWork) ctr->view->fireWork->gameObject()->SetActive(true);
    if (playerCol) playerCol->SetTrigger(false);
    ResetIdle();
    if (!ctr) return;
    if (ctr->bottomKill) ctr->bottomKill->needMoveUp = false;
    deadScore = ctr->data->currentScore;
    float clearBelow = pos.y + kReviveClearAbove;
    std::erase_if(ctr->enemyList, [&](const Ref<EnemyCtr>& e) {
        if (!e) return true;
        if (e->transform().position().y < clearBelow) {
            GameObject::Destroy(e->gameObject());
            return true;
        }
        return false;
    });
    std::erase_if(ctr->catCanList, [&](const Ref<GameObject>& g) {
        if (!g) return true;
        if (g->transform.position().y < clearBelow) {
            GameObject::Destroy(g.get());
            return true;
        }
        return false;
    });
}
