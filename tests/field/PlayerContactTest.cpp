// Landing, scoring and the lower-floor death; record marks and the firework on
// landing; pickups and killer zones; the revive and its sweeps.
#include <gtest/gtest.h>

#include "field/PlayerFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/Bloom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/physics/Collision2D.h"
#include "field/enemies/EnemyFollow.h"
#include "field/enemies/EnemyNormal.h"
#include "field/Line.h"
#include "field/Pickup.h"
#include "flow/ColourCycle.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameView.h"

namespace {

// Drives the player's contact handlers directly instead of waiting for physics to report a hit.
// StandOn sets the starting floor and score, Touch places the player and reports one contact, and
// the test then reads the player's state, the score and the view. Lines and enemies are disabled,
// so what changes comes from the player and not from their own updates.
class PlayerContactTest : public PlayerTest {
protected:
    void Build(Scene& s) override {
        // The view's awake would look up the whole UI; only these fields are used.
        GameObject* holder = s.CreateObject("View");
        // The holder must be inactive before the component is added, or the view's awake would run
        // at that moment.
        holder->SetActive(false);
        view = holder->AddComponent<GameView>();
        ctr->view = view;
        view->floorTxt = s.CreateObject("Floor")->AddComponent<Text>();
        view->fireWork = s.CreateObject("FireWork")->AddComponent<ParticleSystem>();
        // Neither waking nor activation may start the firework, so isPlaying later shows that the
        // player's code started it.
        view->fireWork->playOnAwake = false;
        view->fireWork->gameObject()->SetActive(false);
        Mark(s, "TodayBest", view->todayBestMark, view->todayBestMarkAni);
        Mark(s, "LastScore", view->lastmark, view->lastMarkAni);
        Mark(s, "BestScore", view->bestScoreMark, view->bestMarkAni);
        // The floor spacing used to place record marks; the tests put their floors 6 apart to
        // match it.
        ctr->lineGridDelta = 6;
        ctr->mFsm = std::make_unique<FSMSystem>();
    }
    // Fills the view's label and animator through the references. The label sits on a child of the
    // mark, so tests reach the mark through the label's parent. The mark starts hidden and its
    // animator disabled, which makes either change visible to a test.
    static void Mark(Scene& s, const char* name, Text*& label, Animator*& ani) {
        GameObject* mark = s.CreateObject(name);
        ani = mark->AddComponent<Animator>();
        ani->SetEnabled(false);
        label = s.CreateObject("Text", mark)->AddComponent<Text>();
        mark->SetActive(false);
    }
    // An inert rope half: only its id, height and pairing matter here.
    Line* MakeLine(int id, float x, float y) {
        GameObject* g = GameObject::Create("Line");
        g->tag = "Line";
        g->SetLayer(Line::kPassableLayer);
        g->transform.SetPosition({x, y, 0});
        Line* l = g->AddComponent<Line>();
        // Disabled so that the line does not change its own layer or position while frames run.
        l->SetEnabled(false);
        l->id = id;
        return l;
    }
    // Two halves with one id and height, anchored at the edges of the 10.8-unit width and linked
    // both ways. The left half is returned; the right one is reached through anotherLine.
    Line* MakeFloor(int id, float y) {
        Line* a = MakeLine(id, -5.4f, y);
        Line* b = MakeLine(id, 5.4f, y);
        a->anotherLine = b;
        b->anotherLine = a;
        return a;
    }
    // Puts the player h above line, moving or at rest, and reports the contact.
    void Touch(Line* line, float h, bool moving) {
        // Stopped first, so that speed left from an earlier contact does not carry the player off
        // h during the frame.
        body->SetVelocity({0, 0});
        player->transform().SetPosition({0, line->transform().position().y + h, 0});
        Frames(1);  // the teleport reaches the body
        // The speed is set after the frame because a step would move the player and change the
        // height being tested. A moving player falls at 2 units per second.
        body->SetVelocity(moving ? Vec2{0, -2} : Vec2{0, 0});
        player->TouchLine(line);
    }
    // Sets the floor and a matching score but leaves state and isJumping alone, so tests that
    // depend on them set them separately.
    void StandOn(Line* line) {
        player->currentLine = line;
        player->currentLineID = line->id;
        data->currentScore = line->id;
    }

    GameView* view = nullptr;
};

struct TouchCase {
    const char* what;
    int from;  // floor the player stands on
    int touched;
    float height;  // above the touched line
    bool moving, jumping;
    PlayerState after;
    // The expected score, which is the id of the highest floor landed on; it stays at the starting
    // floor when no landing counts.
    int score;
};

// While moving, a higher floor counts when the player is close above it: 1.2 lands and 1.47 does
// not. At rest the height does not matter, so 3.0 lands too. Landing on floor 5 from floor 2 takes
// the score straight to 5, and a lower floor kills without changing the score.
TEST_F(PlayerContactTest, TouchTable) {
    const TouchCase cases[] = {
        {"same floor while jumping, close above: the jump ends", 2, 2, 1.0f, true, true, PlayerState::idle, 2},
        {"same floor while jumping, 1.5 above: still jumping", 2, 2, 1.5f, true, true, PlayerState::jump, 2},
        {"same floor while standing: nothing", 2, 2, 1.0f, false, false, PlayerState::rdyToJump, 2},
        {"higher floor passing by, 1.47 above: no landing", 2, 3, 1.47f, true, true, PlayerState::jump, 2},
        {"higher floor while moving, close above: lands", 2, 3, 1.2f, true, true, PlayerState::idle, 3},
        {"higher floor at rest, high above: lands", 2, 3, 3.0f, false, true, PlayerState::idle, 3},
        {"a big jump scores every floor gained", 2, 5, 0.5f, false, true, PlayerState::idle, 5},
        {"lower floor ends the run", 2, 1, 0.5f, true, true, PlayerState::dead, 2},
    };
    for (const TouchCase& c : cases) {
        std::map<int, Line*> floors;
        // Floor id sits at -9 + 6 x id, so floor 2 is at 3 and floor 3 at 9. When both ids are
        // equal the map keeps the second floor made, and StandOn and Touch then use the same line.
        for (int id : {c.from, c.touched}) floors[id] = MakeFloor(id, -9.f + 6.f * float(id));
        StandOn(floors[c.from]);
        player->state = c.jumping ? PlayerState::jump : PlayerState::rdyToJump;
        player->isJumping = c.jumping;
        // Death turns the collider into a trigger, so it is put back to have the check at the end
        // of the case mean something.
        player->playerCol->SetTrigger(false);
        Touch(floors[c.touched], c.height, c.moving);
        EXPECT_EQ(player->state, c.after) << c.what;
        EXPECT_EQ(data->currentScore, c.score) << c.what;
        // The current floor moves on a landing on a higher floor and in no other case, so a death
        // leaves it where it was.
        EXPECT_EQ(player->currentLineID, c.after == PlayerState::idle && c.touched > c.from ? c.touched : c.from)
            << c.what;
        // StandOn does not write the floor text, so the text has a known value only after a score
        // change.
        if (c.score != c.from) {
            EXPECT_EQ(view->floorTxt->text, std::to_string(c.score)) << c.what;
        }
        EXPECT_EQ(player->playerCol->isTrigger(), c.after == PlayerState::dead) << c.what;
    }
}

TEST_F(PlayerContactTest, EveryFifthFloorReachedTurnsTheBloomToItsNextColour) {
    Bloom* bloom = GameObject::Create("Volume")->AddComponent<Bloom>();
    ctr->globleBloom = bloom;
    const Color kUntouched{0.5f, 0.5f, 0.5f, 1};
    const struct {
        int floor;
        bool turns;
        // Floor 10 is jumped over here. Moving from 9 to 11 turns nothing and uses up no colour: 5
        // gave blue, and 15 still gives green, the next one. After white at 25 the cycle starts
        // again with blue at 30.
        Color to;
    } steps[] = {{4, false, {}},           {5, true, colour::kBlue}, {6, false, {}},
                 {9, false, {}},           {11, false, {}},          {12, false, {}},
                 {15, true, colour::kGreen}, {20, true, colour::kRed}, {25, true, colour::kWhite},
                 {30, true, colour::kBlue}, {31, false, {}}};
    StandOn(MakeFloor(0, -9));
    for (auto c : steps) {
        Touch(MakeFloor(c.floor, -9.f + 6.f * float(c.floor)), 0.5f, false);
        ASSERT_EQ(data->currentScore, c.floor);
        // Grey is none of the expected colours, so a tint that was not due shows up as unchanged.
        // It is set after the landing and before the colour step, which is the part being checked.
        bloom->tint = kUntouched;
        app.RunFrame(1.0);  // a whole second: a due tint arrives in one step
        ctr->ChangeVolColor();
        EXPECT_TRUE(colour::Same(bloom->tint, c.turns ? c.to : kUntouched)) << "floor " << c.floor;
    }
}

// Floor 1 is tried first to show that the hint survives a landing, so that hiding it at 2 is tied
// to the floor number.
TEST_F(PlayerContactTest, LearnHintHidesFromFloor2) {
    player->learn = GameObject::Create("learn");
    Line* f0 = MakeFloor(0, -9);
    StandOn(f0);
    Touch(MakeFloor(1, -3), 0.5f, false);
    EXPECT_TRUE(player->learn->activeSelf());
    Touch(MakeFloor(2, 3), 0.5f, false);
    EXPECT_FALSE(player->learn->activeSelf());
}

TEST_F(PlayerContactTest, RecordMarksComeIntoRangeAndAnimateWhenReached) {
    // The Chinese captions depend on this language, so it is set before the first landing writes
    // them.
    ctr->CurrentLanguage = SystemLanguage::ChineseSimplified;
    data->bestScore = 30;
    data->todayBestScore = 30;
    data->todayLastScore = 4;
    // Floor 19 at 0 and the heights below keep the spacing of 6, which the expected mark position
    // relies on.
    StandOn(MakeFloor(19, 0));
    Touch(MakeFloor(20, 6), 0.5f, false);
    GameObject* best = view->bestScoreMark->gameObject()->parent();
    EXPECT_FALSE(best->activeSelf()) << "at 20 floors the best of 30 is 10 away";
    // 30 - 21 = 9 floors away, the first distance in this run at which the mark shows.
    Touch(MakeFloor(21, 12), 0.5f, false);
    ASSERT_TRUE(best->activeSelf());
    // Two above floor 30's line: floor 21's line + 9 floors x 6.
    EXPECT_NEAR(best->transform.position().y, 12 + 9 * 6 + 2, 1e-4f);
    EXPECT_EQ(view->bestScoreMark->text, "历史最高\n30");
    // Today's best has the same value: the same height.
    EXPECT_NEAR(view->todayBestMark->gameObject()->parent()->transform.position().y, 12 + 9 * 6 + 2, 1e-4f);
    EXPECT_EQ(view->todayBestMark->text, "今日最高\n30");
    // A record below 6 never shows.
    EXPECT_FALSE(view->lastmark->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(view->bestMarkAni->enabled());
    // The last run's score (4 < 6) animates nothing either; reaching 30 does.
    Touch(MakeFloor(30, 66), 0.5f, false);
    EXPECT_TRUE(view->bestMarkAni->enabled());
    EXPECT_TRUE(view->todayBestMarkAni->enabled());
    EXPECT_FALSE(player->hasFireWork) << "tying the best is not beating it";
    // One floor past the best is the first score that beats it, so the firework starts here.
    Touch(MakeFloor(31, 72), 0.5f, false);
    EXPECT_TRUE(player->hasFireWork);
    EXPECT_TRUE(view->fireWork->isPlaying());
}

// Every language but Chinese shows the marks in English: caption over record.
TEST_F(PlayerContactTest, RecordMarksOutsideChineseAreEnglish) {
    ctr->CurrentLanguage = SystemLanguage::English;
    data->bestScore = 10;
    data->todayBestScore = 8;
    data->todayLastScore = 7;
    StandOn(MakeFloor(0, -9));
    // From floor 1 the records are 9, 7 and 6 floors away, so all three come into range with a
    // single landing.
    Touch(MakeFloor(1, -3), 0.5f, false);
    EXPECT_EQ(view->bestScoreMark->text, "All-time best\n10");
    EXPECT_EQ(view->todayBestMark->text, "Today's best\n8");
    EXPECT_EQ(view->lastmark->text, "Last run\n7");
}

TEST_F(PlayerContactTest, ABestOf5NeverMarksNorFires) {
    data->bestScore = 5;
    StandOn(MakeFloor(0, -9));
    // Climbs floor by floor so that the record of 5 is approached, reached and passed, each of
    // which could set off a mark, an animation or the firework.
    for (int id = 1; id <= 12; ++id) Touch(MakeFloor(id, -9.f + 6.f * float(id)), 0.5f, false);
    EXPECT_EQ(data->currentScore, 12);
    EXPECT_FALSE(view->bestScoreMark->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(view->bestMarkAni->enabled());
    EXPECT_FALSE(player->hasFireWork);
}

// The bottom zone kills an ordinary player but not one with isHero set. A trigger on a patrolling
// enemy's collider does not kill either; that enemy kills through a collision, as the next test
// shows.
TEST_F(PlayerContactTest, KillerZonesAndInvulnerability) {
    const struct {
        EnemyType kind;
        bool hero, kills;
    } cases[] = {{EnemyType::BottomKill, true, false},
                 {EnemyType::BottomKill, false, true},
                 {EnemyType::TopKill, false, true},
                 {EnemyType::Partrol, false, false}};
    for (auto c : cases) {
        ctr->isHero = c.hero;
        // A death in one case would otherwise still be there in the next and make its result
        // meaningless.
        player->state = PlayerState::idle;
        GameObject* zone = GameObject::Create("Zone");
        Collider2D* col = zone->AddComponent<BoxCollider2D>();
        auto* e = zone->AddComponent<EnemyNormal>();
        e->SetEnabled(false);
        e->enemyType = c.kind;
        player->OnTriggerEnter2D(col);
        EXPECT_EQ(player->state == PlayerState::dead, c.kills) << int(c.kind) << c.hero;
        // Undoes the trigger that a death sets on the player's collider.
        player->playerCol->SetTrigger(false);
    }
}

TEST_F(PlayerContactTest, TheFollowerThatCatchesThePlayerStopsWhereOthersWalkOn) {
    const struct {
        EnemyType kind;
        EnemyState after;
    } cases[] = {{EnemyType::Follow, EnemyState::idle}, {EnemyType::Partrol, EnemyState::fol}};
    for (auto c : cases) {
        player->state = PlayerState::idle;
        player->playerCol->SetTrigger(false);
        GameObject* g = GameObject::Create("Enemy");
        g->tag = "Enemy";
        // The two branches have different pointer types, so one is cast to the common base to give
        // the expression a single type.
        EnemyCtr* e = c.kind == EnemyType::Follow ? static_cast<EnemyCtr*>(g->AddComponent<EnemyFollow>())
                                                  : g->AddComponent<EnemyNormal>();
        e->SetEnabled(false);
        e->enemyType = c.kind;
        // Both start out following, so idle afterwards means the contact stopped the enemy, and
        // fol means it was left alone.
        e->state = EnemyState::fol;
        // Built by hand with just the other object filled in, as there is no real physics contact
        // behind this call.
        Collision2D hit;
        hit.gameObject = g;
        player->OnCollisionEnter2D(hit);
        EXPECT_EQ(player->state, PlayerState::dead) << int(c.kind);
        EXPECT_EQ(player->killMeEnemy.get(), e) << int(c.kind);
        EXPECT_EQ(e->state, c.after) << int(c.kind);
    }
}

// Ten cans held or a running rush leaves the can alone; 3 held without a rush takes it.
TEST_F(PlayerContactTest, CansAreLeftInPlaceWhenTenAreHeldOrDuringTheRush) {
    const struct {
        int held;
        bool hero;
        bool taken;
    } cases[] = {{10, false, false}, {3, true, false}, {3, false, true}};
    for (auto c : cases) {
        data->catCanNum = c.held;
        ctr->isHero = c.hero;
        GameObject* can = GameObject::Create("CatCan(Clone)");
        can->AddComponent<Pickup>()->kind = PickupKind::CatCan;
        // The Ref empties when the can is destroyed, so it tells taken from left in place without
        // touching a dead object.
        Ref<GameObject> stays(can);
        player->OnTriggerEnter2D(can->AddComponent<BoxCollider2D>());
        // Gives the destruction a frame to take effect before the Ref is read.
        Frames(1);
        EXPECT_EQ(!stays, c.taken) << c.held << c.hero;
    }
}

TEST_F(PlayerContactTest, ReviveOnAFullFloorStandsInTheMiddleAndSweeps) {
    Line* floor = MakeFloor(12, 57);
    StandOn(floor);
    // The score differs from the floor id 12 on purpose: deadScore must come out as 14, which
    // shows it is taken from the score.
    data->currentScore = 14;
    // Set up as after a death, so the revive has to restore both the solid collider and the idle
    // state.
    player->playerCol->SetTrigger(true);
    player->state = PlayerState::dead;
    // An enemy on each half, one just below the cut (y + 4 = 63), one above it.
    auto enemyAt = [&](float y) {
        GameObject* g = GameObject::Create("Enemy");
        g->transform.SetPosition({1, y, 0});
        auto* e = g->AddComponent<EnemyNormal>();
        e->SetEnabled(false);
        ctr->enemyList.push_back(e);
        return Ref<GameObject>(g);
    };
    Ref<GameObject> onLeft = enemyAt(57.5f), onRight = enemyAt(57.5f), low = enemyAt(62.9f), high = enemyAt(63.1f);
    // One enemy goes in the enemy slot of the left half and the other in the flyEnemy slot of the
    // right half, so both slots and both halves take part.
    floor->enemy = onLeft->GetComponent<EnemyNormal>();
    floor->anotherLine->flyEnemy = onRight->GetComponent<EnemyNormal>();
    // The can at 60 lies below the cut at 63 and the coin at 64 above it, so one entry should go
    // and one should stay.
    GameObject* can = GameObject::Create("CatCan");
    can->transform.SetPosition({0, 60, 0});
    GameObject* coin = GameObject::Create("GoldCoin");
    coin->transform.SetPosition({0, 64, 0});
    ctr->pickups.catCanList = {Ref<GameObject>(can), Ref<GameObject>(coin)};

    player->Revive();
    Frames(1);
    // Two above the line: 57 + 2 = 59. The cut for the sweep is 4 higher, at 63.
    EXPECT_EQ(player->transform().position(), (Vec3{0, 59, 0}));
    EXPECT_EQ(player->state, PlayerState::idle);
    EXPECT_FALSE(player->playerCol->isTrigger());
    EXPECT_EQ(player->deadScore, 14);
    // MakeFloor built both halves passable, so the revive itself must have made them solid, or the
    // player would drop through.
    EXPECT_EQ(floor->gameObject()->layer(), Line::kSolidLayer);
    EXPECT_EQ(floor->anotherLine->gameObject()->layer(), Line::kSolidLayer);
    EXPECT_FALSE(onLeft);
    EXPECT_FALSE(onRight);
    EXPECT_FALSE(low);
    EXPECT_TRUE(high);
    // Of the four enemies the one at 63.1 is left. The size shows that the entries were taken out
    // of the list and not just emptied.
    EXPECT_EQ(ctr->enemyList.size(), 1u);
    EXPECT_EQ(ctr->pickups.catCanList.size(), 1u);
    EXPECT_EQ(ctr->pickups.catCanList[0].get(), coin);
}

TEST_F(PlayerContactTest, ReviveOnAHalfFloorStandsHalfwayToItsEdge) {
    // A line made alone has no partner, which makes it a half floor. Its anchor is at 5.4, so the
    // player should stand at 5.4 / 2 = 2.7, and at 27 + 2 = 29.
    Line* half = MakeLine(7, 5.4f, 27);
    StandOn(half);
    player->Revive();
    EXPECT_NEAR(player->transform().position().x, 2.7f, 1e-5f);
    EXPECT_NEAR(player->transform().position().y, 29, 1e-5f);
}

}  // namespace

namespace {

// Through the physics: a player of floor 2 dropping onto a solid line of
// floor 1 ends the run; landing on floor 3 from above scores.
TEST_F(PlayerContactTest, FallingOntoALowerFloorThroughThePhysicsEndsTheRun) {
    const struct {
        int lineId;
        PlayerState after;
        int score;
    } cases[] = {{1, PlayerState::dead, 2}, {3, PlayerState::idle, 3}};
    // The line is built at the same place in both cases and differs in its id, so the id decides
    // between death and score.
    for (auto c : cases) {
        Line* line = MakeLine(c.lineId, 0, 10);
        line->gameObject()->SetLayer(Line::kSolidLayer);
        // As wide as the field and 0.1 high, centred on x 0 where the player falls. Without a
        // collider the physics would have nothing to report.
        line->gameObject()->AddComponent<BoxCollider2D>(Vec2{10.8f, 0.1f});
        // The player's own floor is far below, out of the way of the fall. The line with id 1
        // still counts as lower although it is higher up, since floors are compared by id.
        StandOn(MakeFloor(2, -50));
        player->state = PlayerState::jump;
        player->isJumping = true;
        // The first case ends in death with a trigger collider, which would fall through the line
        // in the second case.
        player->playerCol->SetTrigger(false);
        // The player's component is switched on for the fall and off again after the checks, so it
        // does not run while the scene is cleared.
        player->SetEnabled(true);
        body->SetGravityScale(5);
        body->SetVelocity({0, 0});
        player->transform().SetPosition({0, 12, 0});
        // Enough steps to fall the 2 units from y 12 to the line and have the contact handled.
        Frames(60);
        EXPECT_EQ(player->state, c.after) << c.lineId;
        EXPECT_EQ(data->currentScore, c.score) << c.lineId;
        player->SetEnabled(false);
        GameObject::Destroy(line->gameObject());
        // The old line has to be gone before the next one is built at the same spot, or the player
        // could touch both.
        Frames(1);
    }
}

}  // namespace
