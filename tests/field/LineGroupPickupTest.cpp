/*
 * Checks what collecting a can, a coin or a revive card does, and how the flying pickup icons are
 * handed out. The tests call the controller's pickup methods directly, with no collision involved,
 * then compare the counts kept in `data` with the scene objects that display them. Enemies and
 * icons are put into the controller's lists by hand, since the results are read back from those
 * same lists. Explicit frames are run only where something has to vanish or travel.
 */
#include "field/LineGroupFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "field/CatCanMove.h"
#include "field/enemies/EnemyCtr.h"
#include "field/enemies/EnemyNormal.h"

namespace {

class PickupTest : public LineGroupTest {
protected:
    int ShownCans() const {
        int n = 0;
        for (size_t i = 0; i < grid->childCount(); ++i) n += grid->GetChild(i)->activeSelf();
        return n;
    }
    // An enemy standing on floor `id`, registered with the field.
    EnemyCtr* EnemyOn(int id, bool fly = false) {
        GameObject* g = GameObject::Create("Enemy");
        g->tag = "Enemy";
        auto* e = g->AddComponent<EnemyNormal>();
        Line* l = lines->lineDic[id];
        // After these lines the enemy can be reached three ways: from its own currentLine, from
        // the floor's walking or flying slot, and from enemyList. The rush test fills in only the
        // first and last for one enemy.
        e->currentLine = l;
        (fly ? l->flyEnemy : l->enemy) = e;
        ctr->enemyList.push_back(e);
        return e;
    }
};

TEST_F(PickupTest, TenthCanStartsTheRushAndClearsFloorsFiveToSevenAbove) {
    auto* body = player->gameObject()->AddComponent<Rigidbody2D>();
    auto* box = player->gameObject()->AddComponent<BoxCollider2D>();
    player->rig = body;
    player->playerCol = box;
    lines->InitStart();
    while (lines->lastLineID < 12) Next();
    // Standing on floor 2 puts the cleared range at ids 7 to 9, so the enemies on 6 and 10 are the
    // nearest neighbours on either side of it.
    player->currentLineID = 2;
    PlacePlayer(0, 4);
    Ref<EnemyCtr> onFour = EnemyOn(6);    // floor 2 + 4: stays
    Ref<EnemyCtr> onFive = EnemyOn(7);    // floor 2 + 5
    Ref<EnemyCtr> flyOnSix = EnemyOn(8, true);
    Ref<EnemyCtr> onEight = EnemyOn(10);  // floor 2 + 8: stays
    Ref<EnemyCtr> listedOnSeven;
    {
        // Listed but not the floor's own enemy: found through its line.
        GameObject* g = GameObject::Create("Enemy");
        auto* e = g->AddComponent<EnemyNormal>();
        e->currentLine = lines->lineDic[9];
        ctr->enemyList.push_back(e);
        listedOnSeven = e;
    }

    for (int i = 1; i <= 9; ++i) {
        ctr->AddCatCan();
        ASSERT_EQ(ShownCans(), i);
        ASSERT_FALSE(player->isRush);
    }
    ctr->AddCatCan();
    EXPECT_TRUE(player->isRush);
    EXPECT_TRUE(ctr->isHero);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(body->simulated());
    EXPECT_EQ(ctr->newRushPos, Vec3(0, 37, 0));
    // The tenth can is spent at once: the counter and the icons go back to 0 instead of showing
    // ten.
    EXPECT_EQ(data->catCanNum, 0);
    EXPECT_EQ(ShownCans(), 0);
    Frames(1);
    EXPECT_TRUE(onFour);
    EXPECT_FALSE(onFive);
    EXPECT_FALSE(flyOnSix);
    EXPECT_FALSE(listedOnSeven);
    EXPECT_TRUE(onEight);
    // Five enemies were listed and those on 7, 8 and 9 are gone, so their list entries must go
    // along with the objects.
    EXPECT_EQ(ctr->enemyList.size(), 2u);
}

TEST_F(PickupTest, CoinsCountFromZeroAndShowTheCount) {
    // A negative count is treated as zero before the coin is added, so -4 becomes 1 and not -3.
    data->goldCoin = -4;
    ctr->AddGoldCoin();
    EXPECT_EQ(data->goldCoin, 1);
    ctr->AddGoldCoin();
    EXPECT_EQ(goldText->text, "2");
}

TEST_F(PickupTest, OnlyOneReviveCardIsHeld) {
    card->SetActive(true);
    ctr->AddReviveCard();
    EXPECT_EQ(data->playerReviveCard, 1);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(reviveIcon->enabled());
    card->SetActive(true);
    ctr->AddReviveCard();
    EXPECT_EQ(data->playerReviveCard, 1);
    EXPECT_TRUE(card->activeSelf()) << "a second card is left lying";
}

TEST_F(PickupTest, FlyingIconsReuseFreeOnesAndThePoolGrows) {
    GameObject* target[3];
    for (int i = 0; i < 3; ++i) {
        target[i] = GameObject::Create("Target" + std::to_string(i));
        target[i]->transform.SetPosition({float(i) * 3, 10, 0});
    }
    GameObject* icon = GameObject::Create("CanMove");
    auto* mover = icon->AddComponent<CatCanMove>();
    mover->rewardCatPos = target[0];
    mover->goldTran = target[1];
    mover->haveGoldTran = target[2];
    GameObject::Create("Icon", icon)->AddComponent<SpriteRenderer>();
    icon->SetActive(false);
    ctr->canMoveObj.push_back(icon);
    view->goldSpr = std::make_shared<Sprite>();
    view->catCanSpr = std::make_shared<Sprite>();

    // The two flags choose the destination: false, false gives target[0], true, true gives
    // target[2], and true, false further down gives target[1].
    ctr->OpenCanMove({1, 2}, false, false);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(icon->transform.position(), Vec3(1, 2, 0));
    EXPECT_EQ(mover->Target(), target[0]);
    EXPECT_FALSE(ctr->needCreatCatCanmove);

    // The first icon is still in flight, so the pool has to add a second one under the same
    // parent.
    ctr->OpenCanMove({-1, 2}, true, true);
    ASSERT_EQ(ctr->canMoveObj.size(), 2u);
    GameObject* second = ctr->canMoveObj[1];
    EXPECT_EQ(second->parent(), icon->parent());
    EXPECT_EQ(second->GetComponent<CatCanMove>()->Target(), target[2]);
    EXPECT_EQ(second->GetChild(0)->GetComponent<SpriteRenderer>()->sprite, view->goldSpr);
    EXPECT_EQ(icon->GetChild(0)->GetComponent<SpriteRenderer>()->sprite, view->catCanSpr);

    // Both fly home and switch off; the next pickup takes the first free one.
    for (int i = 0; i < 600 && (icon->activeSelf() || second->activeSelf()); ++i) Frames(1, 1.0 / 60);
    // The loop above stops after 600 steps, ten seconds of play, so an icon that never arrives
    // fails here instead of hanging the test.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_LT(Vec2::Distance(icon->transform.position().xy(), {0, 10}), 0.2f);
    ctr->OpenCanMove({0, 0}, true, false);
    EXPECT_EQ(ctr->canMoveObj.size(), 2u);
    EXPECT_EQ(mover->Target(), target[1]);
}

}  // namespace
