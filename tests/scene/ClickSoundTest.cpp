// Every button a player presses plays the click; the debug panel's do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "support/GameSceneFixture.h"
#include "flow/AudioManager.h"

namespace {

// Counts over the whole play log, so a caller has to run ClearPlays just before the press it wants
// to measure.
int Clicks() {
    const auto& plays = Audio::Plays();
    return int(std::count_if(plays.begin(), plays.end(), [](const Audio::Play& p) { return p.clip == "click"; }));
}

// Presses in one frame would fill every mixer channel: free them between.
void SilenceGameClips() {
    AudioManager* a = AudioManager::Instance();
    // A clip slot may be null, so each is tested before it is dereferenced. A clip left out of
    // this list would keep its channels while the test goes on pressing buttons.
    for (const AudioClipPtr& c : {a->main, a->bgm, a->click, a->eatCan, a->eatReviveCard, a->followEnemyRdy,
                                  a->followEnemyJump, a->getItem, a->rushEnemy, a->beHit, a->jump, a->wheelRound,
                                  a->fireWork})
        if (c) Audio::HaltClip(*c);
}

// Climbs the parents and puts each name in front, giving a root-first path that tells which button
// failed.
std::string PathOf(const GameObject* g) {
    std::string path = g->name;
    for (g = g->parent(); g; g = g->parent()) path = g->name + "/" + path;
    return path;
}

TEST_F(GameSceneTest, EveryPlayersButtonClicksAndTheDebugPanelsDoNot) {
    GameObject* debugPanel = view->gameObject()->FindChild("Canvas/GameView/Cheat");
    ASSERT_NE(debugPanel, nullptr);
    std::vector<Button*> buttons = view->gameObject()->GetComponentsInChildren<Button>(true);
    ASSERT_GT(buttons.size(), 20u);
    int players = 0, debug = 0;
    for (Button* b : buttons) {
        bool onDebug = false;
        // Starts at the button's own object and climbs to the root, so a button at any depth under
        // the panel counts as debug.
        for (const GameObject* g = b->gameObject(); g; g = g->parent()) onDebug = onDebug || g == debugPanel;
        // The click is one listener among the button's own: clear, press, count.
        SilenceGameClips();
        Audio::ClearPlays();
        b->onClick.Invoke();
        EXPECT_EQ(Clicks(), onDebug ? 0 : 1) << PathOf(b->gameObject());
        ++(onDebug ? debug : players);
    }
    // Both groups must be well filled, or the loop could pass without having tested one of them.
    EXPECT_GT(debug, 5);
    EXPECT_GT(players, 20);
}

TEST_F(GameSceneTest, NoClickWhileSoundEffectsAreOff) {
    AudioManager::Instance()->effectOn = false;
    Audio::ClearPlays();
    view->settingBtn->Click();
    EXPECT_EQ(Clicks(), 0);
}

}  // namespace
