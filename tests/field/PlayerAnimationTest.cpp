// The frame that fits the state: idle loops, the aiming poses, the jump's
// rising and falling frames, the rush loop, the death sequence; trails by look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "field/PlayerFixture.h"
#include "engine/ui/UiImage.h"
#include "field/IdlePlayer.h"
#include "field/PlayerSkins.h"

namespace {

// Each sprite is named after its set and index, such as "jump3", so the tests can compare the
// frame shown as plain text without loading images.
std::vector<SpritePtr> FrameSet(const std::string& set, int n) {
    std::vector<SpritePtr> out;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = set + std::to_string(i);
        out.push_back(s);
    }
    return out;
}

class PlayerAnimationTest : public PlayerTest {
protected:
    // The trails must exist as children of the player under these names, because the trail test
    // looks them up by name to see which one is switched on.
    void Build(Scene& s) override {
        for (int a = 0; a < PlayerSkins::kAnimalCount; ++a) s.CreateObject(PlayerSkins::TrailName(a), player->gameObject());
    }
    // The sets differ in length, so a loop that wraps at the wrong set's length shows up in the
    // sequence. At 0.05 a frame the actions run at 20 frames a second; the idle loops run at 10.
    void SetUpFrames() {
        player->idleAni1 = FrameSet("idleA", 4);
        player->idleAni2 = FrameSet("idleB", 3);
        player->idleAni3 = FrameSet("idleC", 5);
        player->jumpAni = FrameSet("jump", 6);
        player->downAni = FrameSet("down", 2);
        player->rdyToJump = FrameSet("rdy", 5);
        player->deadAni = FrameSet("dead", 6);
        player->aniDeltaTime = 0.05f;
        player->idleDeltaTime = 0.1f;
    }
    std::string Shown() const { return player->spr->sprite ? player->spr->sprite->name : ""; }
    // Frame names shown over n steps of dt.
    std::vector<std::string> Run(int n, float dt) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            // Only changes are recorded. A frame that is already showing when the run starts, or
            // one that stays on screen over several steps, adds nothing to the list.
            std::string before = Shown();
            player->CalculateAni(dt, None());
            if (Shown() != before) seen.push_back(Shown());
        }
        return seen;
    }
};

TEST_F(PlayerAnimationTest, DeathPlaysOnceAt20FramesASecondAndHolds) {
    SetUpFrames();
    player->state = PlayerState::dead;
    player->isCtrForce = true;
    player->downPos = {300, 300};
    // The six frames need about 0.3 s and the run lasts 2 s, so a sequence that looped or ran on
    // would add further names.
    std::vector<std::string> seen = Run(100, 0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"dead0", "dead1", "dead2", "dead3", "dead4", "dead5"}));
    EXPECT_EQ(Shown(), "dead5");
    // Dying also drops an aim in progress: the force flag and the remembered press point are both
    // cleared.
    EXPECT_FALSE(player->isCtrForce);
    EXPECT_EQ(player->downPos, (Vec2{0, 0}));
}

TEST_F(PlayerAnimationTest, EnteringIdleRestartsALoopFromItsFirstFrame) {
    SetUpFrames();
    // Any of the three idle loops may be chosen on entry, so the test reads idleIndex and expects
    // that loop's first frame. Six rounds give the choice several chances to vary.
    for (int round = 0; round < 6; ++round) {
        player->state = PlayerState::jump;
        player->CalculateAni(0.3f, None());
        player->state = PlayerState::idle;
        // This short step registers the change of state and picks the loop, but 0.01 is too little
        // time for a new frame. The 0.11 step below passes the 0.1 limit and shows the first one.
        player->CalculateAni(0.01f, None());
        ASSERT_GE(player->idleIndex, 0);
        ASSERT_LE(player->idleIndex, 2);
        const char* first[] = {"idleA0", "idleB0", "idleC0"};
        std::string expected = first[player->idleIndex];
        player->CalculateAni(0.11f, None());
        EXPECT_EQ(Shown(), expected) << round;
        EXPECT_FALSE(player->isJumping);
    }
}

TEST_F(PlayerAnimationTest, AfterAVariationTheLoopReturnsToThePlainOne) {
    SetUpFrames();
    player->state = PlayerState::idle;
    // Entering idle picks a loop, so the entry is used up first; otherwise the index forced on the
    // next line could be overwritten.
    player->CalculateAni(0.01f, None());
    player->idleIndex = 2;
    player->aniIndex = 0;
    std::vector<std::string> seen = Run(6, 0.11f);
    EXPECT_EQ(seen, (std::vector<std::string>{"idleC0", "idleC1", "idleC2", "idleC3", "idleC4", "idleA0"}));
}

TEST_F(PlayerAnimationTest, RisingFallingAndTheRushLoop) {
    SetUpFrames();
    player->state = PlayerState::jump;
    body->SetVelocity({0, 5});
    // Each step of 0.06 is longer than the 0.05 frame time, so every call moves on by one frame:
    // eight steps show all six rising frames and wrap round to the first two.
    std::vector<std::string> up = Run(8, 0.06f);
    EXPECT_EQ(up, (std::vector<std::string>{"jump0", "jump1", "jump2", "jump3", "jump4", "jump5", "jump0", "jump1"}));
    EXPECT_TRUE(player->isJumping);
    body->SetVelocity({0, -5});
    std::vector<std::string> down = Run(3, 0.06f);
    EXPECT_EQ(down, (std::vector<std::string>{"down0", "down1", "down0"}));
    // Rushing shows the flight frames whatever the body does, looping from 3.
    player->isRush = true;
    // The body still has its falling speed of -5 from the part above, so seeing jump frames proves
    // that the rush takes precedence.
    player->aniIndex = 0;
    std::vector<std::string> rush = Run(9, 0.06f);
    EXPECT_EQ(rush, (std::vector<std::string>{"jump0", "jump1", "jump2", "jump3", "jump4", "jump5", "jump3", "jump4",
                                              "jump5"}));
}

TEST_F(PlayerAnimationTest, AimingPoseLeansWithTheDrag) {
    SetUpFrames();
    // An angle of 150 gives the neutral rdy1 whichever way the pointer went. At 120 and 95 the
    // side matters, measured against the facing: a drag to 600 while facing 1 and a drag to 400
    // while facing -1 are both forward and give rdy2 at 120.
    const struct {
        float facing;
        float pointerX;  // pressed at 500
        float angle;
        const char* frame;
    } cases[] = {
        {1, 400, 150, "rdy1"},  {1, 600, 150, "rdy1"},  {1, 600, 120, "rdy2"}, {1, 400, 120, "rdy0"},
        {-1, 400, 120, "rdy2"}, {-1, 600, 120, "rdy0"}, {1, 600, 95, "rdy4"},  {1, 400, 95, "rdy3"},
    };
    for (auto c : cases) {
        player->state = PlayerState::rdyToJump;
        player->transform().localScale = {c.facing, 1, 1};
        player->downPos = {500, 900};
        player->angel = c.angle;
        player->isJumping = true;
        player->CalculateAni(0.02f, Held({c.pointerX, 700}));
        EXPECT_EQ(Shown(), c.frame) << c.facing << " " << c.pointerX << " " << c.angle;
        EXPECT_FALSE(player->isJumping);
    }
}

TEST_F(PlayerAnimationTest, EachAnimalShowsItsOwnTrailAndIdsPast15None) {
    // Looks come in groups of four for each animal, so id / 4 picks the trail: 5 gives 1, the dog,
    // and 11 gives 2, the frog. The number in the folder name is id % 4 + 1, so 7 becomes Dog4.
    const struct {
        int skin;
        const char* trail;  // nullptr: none
    } cases[] = {{0, "TrailCat"}, {5, "TrailDog"}, {11, "TrailFrog"}, {12, "TrailMouse"}, {16, nullptr}};
    player->InitPlayerAni();
    for (auto c : cases) {
        data->currentSkinIDOnUse = c.skin;
        player->GetPlayerSprite();
        // Every trail is checked for every look, so a trail left on from the previous case fails
        // too.
        for (int a = 0; a < PlayerSkins::kAnimalCount; ++a) {
            const char* name = PlayerSkins::TrailName(a);
            bool on = player->gameObject()->FindChild(name)->activeSelf();
            EXPECT_EQ(on, c.trail && std::string(c.trail) == name) << c.skin << " " << name;
        }
    }
    EXPECT_EQ(PlayerSkins::FolderName(0), "Animal_Cat1Sprite");
    EXPECT_EQ(PlayerSkins::FolderName(7), "Animal_Dog4Sprite");
    EXPECT_EQ(PlayerSkins::FolderName(15), "Animal_Mouse4Sprite");
    EXPECT_EQ(PlayerSkins::FolderName(16), "");
}

TEST_F(PlayerAnimationTest, EveryLookHasItsSevenFrameSets) {
    for (int id = 0; id < PlayerSkins::kSkinCount; ++id) {
        data->currentSkinIDOnUse = id;
        // No made-up frames are set here: both calls run for each look and have to fill the sets
        // themselves.
        player->InitPlayerAni();
        player->GetPlayerSprite();
        EXPECT_FALSE(player->idleAni1.empty()) << id;
        EXPECT_FALSE(player->idleAni2.empty()) << id;
        EXPECT_FALSE(player->idleAni3.empty()) << id;
        EXPECT_FALSE(player->jumpAni.empty()) << id;
        // The aiming poses go up to rdy4, so this set needs at least five frames where the others
        // only must not be empty.
        EXPECT_GE(player->rdyToJump.size(), 5u) << id;
        EXPECT_FALSE(player->deadAni.empty()) << id;
        EXPECT_FALSE(player->downAni.empty()) << id;
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(ErrorsBesidesInertSdk().empty()) << ErrorsBesidesInertSdk().front();
}

}  // namespace

namespace {

// The screen-space idle player: the store skips the second loop, and a locked
// look skips the third too.
TEST(IdlePlayer, StoreAndLockSkipTheirLoops) {
    // Loops 0, 1 and 2 carry the names a, b and c. A skipped loop hands over to a: the store turns
    // b0 into a0, and the store with the lock turns c0 into a0. The lock alone skips nothing, as
    // the last case shows.
    const struct {
        bool store, lock;
        int startLoop;
        const char* firstShown;
    } cases[] = {{false, false, 1, "b0"}, {true, false, 1, "a0"}, {true, false, 2, "c0"}, {true, true, 2, "a0"},
                 {false, true, 2, "c0"}};
    for (auto c : cases) {
        IdlePlayer idle;
        idle.idle1 = FrameSet("a", 2);
        idle.idle2 = FrameSet("b", 2);
        idle.idle3 = FrameSet("c", 2);
        UiImage img;
        idle.spr = &img;
        idle.isSkinStore = c.store;
        idle.isLock = c.lock;
        idle.idleIndex = c.startLoop;
        idle.Step(0.21f);
        ASSERT_TRUE(img.sprite) << c.store << c.lock << c.startLoop;
        EXPECT_EQ(img.sprite->name, c.firstShown) << c.store << c.lock << c.startLoop;
    }
}

TEST(IdlePlayer, StillUnlessAskedToPlay) {
    IdlePlayer idle;
    idle.idle1 = FrameSet("a", 3);
    UiImage img;
    idle.spr = &img;
    idle.needPlay = false;
    // With needPlay off, 1.5 s in total still leaves the first frame on screen.
    for (int i = 0; i < 5; ++i) idle.Step(0.3f);
    EXPECT_EQ(img.sprite->name, "a0");
    idle.needPlay = true;
    idle.Step(0.1f);
    EXPECT_EQ(img.sprite->name, "a0") << "changes only after more than 0.2 s";
    // The total is now 0.21, past the limit, but this change only shows a0 again. It takes the
    // next full interval to reach a1.
    idle.Step(0.11f);
    idle.Step(0.21f);
    EXPECT_EQ(img.sprite->name, "a1");
}

}  // namespace
