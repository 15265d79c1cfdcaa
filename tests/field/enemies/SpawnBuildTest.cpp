/*
 * Checks which enemies the controller spawns for a score and a random draw, how they are set up,
 * and how the falling top enemy is announced and dropped. The fixture wires an inactive controller
 * to its data, view and player, so the tests call the spawning methods themselves. Where the kind
 * matters, SeedFor first fixes the random draws, and no other draw may come between it and
 * CauculateAiSpawn. The outcome is read from enemyList, the line's two enemy slots and the live
 * counters.
 */
#include <set>

#include "field/enemies/EnemyFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "field/enemies/EnemySpawnRules.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "scene/FieldEnemies.h"
#include "services/GameServices.h"

namespace {

// The controller and view sit on inactive objects so their own start-up
// stays out of the way; only the spawning operations are exercised.
class SpawnTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        GameObject* c = GameObject::Create("GameControll");
        c->SetActive(false);
        data = c->AddComponent<GameDataBase>();
        // The seven counters start at zero. They are indexed like the pool entries: a flying pair,
        // entry 4, raises counter 4 by two.
        data->enemyLiveCountPerLv.assign(7, 0);
        ctr = c->AddComponent<GameControll>();
        services = std::make_unique<GameServices>(app);
        ctr->services = services.get();
        ctr->data = data;
        ctr->player = player;
        ctr->wallLeftX = -5.4f;
        ctr->wallRightX = 5.4f;
        GameObject* v = GameObject::Create("GameView");
        v->SetActive(false);
        ctr->view = v->AddComponent<GameView>();
        warning = GameObject::Create("Warning");
        warning->AddComponent<RectTransform>();
        warning->SetActive(false);
        ctr->view->warnning = warning;
        BuildFieldEnemies(ctr);
        GameControll::s_Instance = ctr;
        line = MakeLine(20, 60);
        Stand(line, 0);
    }
    void TearDown() override {
        // The static pointer outlives the test, so it is cleared before the base class takes down
        // the app that holds the controller.
        GameControll::s_Instance = nullptr;
        EnemyTest::TearDown();
    }

    // Seeds the random source so that the spawner's draws give roll first,
    // then (band above 100) pool entry k.
    void SeedFor(bool (*wanted)(int roll, int k), int& seedOut) {
        for (int s = 1; s < 5000; ++s) {
            Random::Seed(uint64_t(s));
            int roll = Random::Range(0, 100);
            int k = Random::Range(0, 7);
            if (wanted(roll, k)) {
                seedOut = s;
                Random::Seed(uint64_t(s));
                return;
            }
        }
        FAIL() << "no seed found";
    }

    std::unique_ptr<GameServices> services;  // goes before the app
    GameControll* ctr = nullptr;
    GameDataBase* data = nullptr;
    GameObject* warning = nullptr;
    Line* line = nullptr;
};

TEST_F(SpawnTest, ARollOf81AtScore30GivesAFlyingPairAtPlusMinusFour) {
    data->currentScore = 30;
    int seed = 0;
    SeedFor([](int roll, int) { return roll >= 81; }, seed);
    Vec3 at{1, 62, 0};
    ctr->CauculateAiSpawn(line, at);
    ASSERT_EQ(ctr->enemyList.size(), 2u);
    // Collecting the positions in a set leaves open which side is spawned first.
    std::set<float> xs;
    for (auto& r : ctr->enemyList) {
        EnemyCtr* e = r.get();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->enemyType, EnemyType::FlyPartrol);
        EXPECT_FLOAT_EQ(e->moveSpd, 3.5f);
        EXPECT_FLOAT_EQ(e->transform().position().y, 64.5f);
        EXPECT_TRUE(e->gameObject()->activeSelf());
        EXPECT_EQ(e->currentLine.get(), line);
        xs.insert(e->transform().position().x);
    }
    EXPECT_EQ(xs, (std::set<float>{-4, 4}));
    EXPECT_EQ(line->flyEnemy.get(), ctr->enemyList.back().get()) << "the second replaces the first";
    EXPECT_TRUE(ctr->enemySpawner.needSpawn2FlyAI);
    EXPECT_TRUE(ctr->enemySpawner.hasNewEnemy);
    EXPECT_EQ(data->enemyLiveCountPerLv[4], 2);

    // The next such roll, with C[6] below 2, gives a standing pair at 3.5.
    Random::Seed(uint64_t(seed));
    ctr->CauculateAiSpawn(line, at);
    ASSERT_EQ(ctr->enemyList.size(), 4u);
    EXPECT_FALSE(ctr->enemySpawner.needSpawn2FlyAI);
    EXPECT_TRUE(ctr->enemySpawner.needSpwan2StandAi);
    EXPECT_EQ(ctr->enemyList[2]->enemyType, EnemyType::Standup);
    EXPECT_FLOAT_EQ(std::fabs(ctr->enemyList[2]->transform().position().x), 3.5f);
    EXPECT_EQ(line->enemy.get(), ctr->enemyList[3].get());
}

// The entry is the position in the spawner's pool, drawn directly as k once the score is above
// 100.
struct KindCase {
    int entry;
    EnemyType type;
    float speed;
    float dy;  // height above the spawn point
    int registered;  // 0 none, 1 enemy, 2 flyEnemy
};

TEST_F(SpawnTest, BuildGivesEachKindItsSpeedHeightAndFloorSlot) {
    const KindCase cases[] = {
        {0, EnemyType::Standup, 0, 0, 1},     {1, EnemyType::Partrol, 1, 0, 1},
        {2, EnemyType::BigStandUp, 0, 0, 1},  {3, EnemyType::RushOut, 9, -1, 1},
        {4, EnemyType::FlyPartrol, 3.5f, 2.5f, 2}, {5, EnemyType::Follow, 1.5f, 0, 1},
        {6, EnemyType::Ghost, 0.8f, 0, 0},
    };
    data->currentScore = 101;
    for (const KindCase& c : cases) {
        // SeedFor takes a plain function pointer, so the lambda may not capture anything. A static
        // variable can be read without a capture.
        static int want;
        want = c.entry;
        int seed = 0;
        SeedFor([](int, int k) { return k == want; }, seed);
        // Both slots are emptied so that every row starts with a floor nobody has registered on.
        line->enemy = nullptr;
        line->flyEnemy = nullptr;
        ctr->CauculateAiSpawn(line, {2, 62, 0});
        ASSERT_FALSE(ctr->enemyList.empty());
        EnemyCtr* e = ctr->enemyList.back().get();
        EXPECT_EQ(ctr->enemySpawner.spawnAIIndex, c.entry);
        EXPECT_EQ(e->enemyType, c.type);
        EXPECT_FLOAT_EQ(e->moveSpd, c.speed) << c.entry;
        // The spawn point is at 62, so the rusher belongs at 61 and the flyer at 64.5. No frame
        // runs after the spawn, so nothing has moved yet.
        EXPECT_FLOAT_EQ(e->transform().position().y, 62 + c.dy) << c.entry;
        EXPECT_EQ(line->enemy.get() == e, c.registered == 1) << c.entry;
        EXPECT_EQ(line->flyEnemy.get() == e, c.registered == 2) << c.entry;
        EXPECT_TRUE(e->gameObject()->CompareTag("Enemy"));
        if (c.type == EnemyType::Follow) {
            EXPECT_NE(e->gameObject()->name.find("Follow"), std::string::npos);
            EXPECT_TRUE(ctr->enemySpawner.topEnemyIsRdy) << "entry 5 arms the top enemy";
        }
    }
    nlohmann::json dump = app.StateJson();
    ASSERT_TRUE(dump.contains("enemies"));
    // Each of the seven rows added exactly one enemy, so index 3 is the rusher from entry 3.
    EXPECT_EQ(dump["enemies"].size(), 7u);
    EXPECT_EQ(dump["enemies"][3]["type"], 3);
    EXPECT_EQ(dump["enemies"][3]["line"], 20);
}

TEST_F(SpawnTest, TopEnemyDropsOnTheWarnedSideThreeSecondsLater) {
    player->gameObject()->transform.SetPosition({-2, 60.5f, 0});
    ctr->screenTopY = 70;
    ctr->WhenToLiveTopEnemy();
    EXPECT_TRUE(ctr->enemySpawner.topEnemyIsRdy);
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_EQ(warning->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{-200, -666}));

    // The player crosses over; a second warning is refused while one shows.
    player->gameObject()->transform.SetPosition({3, 60.5f, 0});
    // The controller is inactive, so TopEnemyLive is called by hand once after each frame to
    // advance the countdown.
    Frames(1);
    ctr->TopEnemyLive();
    float delta = ctr->enemySpawner.topEnemyDelta;
    ctr->WhenToLiveTopEnemy();
    // An unchanged timer shows that the refused warning does not restart the countdown.
    EXPECT_FLOAT_EQ(ctr->enemySpawner.topEnemyDelta, delta);

    EnemyCtr* top = ctr->topEnemy.get();
    ASSERT_TRUE(top);
    // With the call above this makes 146 frames, or 2.92 s, just short of the drop. The next ten
    // reach 3.12 s and pass it.
    for (int i = 0; i < 145; ++i) {  // 2.9 s more
        Frames(1);
        ctr->TopEnemyLive();
    }
    EXPECT_FALSE(top->gameObject()->activeSelf());
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        ctr->TopEnemyLive();
    }
    EXPECT_FALSE(ctr->enemySpawner.topEnemyIsRdy);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_TRUE(top->gameObject()->activeSelf());
    // The side was fixed when the warning appeared, with the player at x = -2. The player is now
    // at 3, yet the enemy drops on the left, halfway to the wall at -5.4.
    EXPECT_FLOAT_EQ(top->transform().position().x, -2.7f);
    EXPECT_NEAR(top->transform().position().y, 70, 0.2f);
    Frames(20);
    EXPECT_LT(top->transform().position().y, 69.5f) << "it falls";
}

TEST_F(SpawnTest, NoTopEnemyIsArmedDuringTheRush) {
    player->isRush = true;
    ctr->WhenToLiveTopEnemy();
    EXPECT_FALSE(ctr->enemySpawner.topEnemyIsRdy);
    EXPECT_FALSE(warning->activeSelf());
}

TEST_F(SpawnTest, RemoveEnemyDropsItFromTheListAndDestroysIt) {
    data->currentScore = 101;
    // No seed is needed, since every pool entry adds a single enemy.
    ctr->CauculateAiSpawn(line, {0, 62, 0});
    ASSERT_EQ(ctr->enemyList.size(), 1u);
    // This separate reference shows the two stages: the list shrinks at once, while the object is
    // gone only after the next frame.
    Ref<EnemyCtr> e = ctr->enemyList[0];
    ctr->RemoveEnemy(e.get());
    EXPECT_TRUE(ctr->enemyList.empty());
    Frames(1);
    EXPECT_FALSE(e);
}

}  // namespace
