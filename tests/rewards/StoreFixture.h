/*
 * Opens the store on top of the game scene fixture and gives tests shortcuts to set gold and
 * ownership and to centre a look.
 */
#pragma once
#include <string>

#include "engine/storage/Settings.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "support/GameSceneFixture.h"
#include "rewards/SkinStore.h"
#include "services/TrackEventPlugin.h"
#include "widgets/SkinScrollView.h"

// The real scene in the menu, with the store at hand.
class StoreTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        store = ctr->skinStore();
        ASSERT_NE(store, nullptr);
    }
    // Ownership is the key's presence, not its value, so the 0 written by Own counts as owned.
    bool Owned(int id) { return app.settings().HasKey(SaveKey::HasSkin(id)); }
    void Own(int id) { app.settings().SetInt(SaveKey::HasSkin(id), 0); }
    void SetGold(int g) {
        // Memory and storage are set together so that they agree whichever one is read.
        data->playerHaveGoldCoin = g;
        app.settings().SetInt(SaveKey::GoldCoin, g);
    }
    // Opens the store and centres the look id.
    void OpenAt(int id) {
        view->skinStoreBtn->Click();
        Frames(1);
        store->scrollView->MoveByIndex(id);
        Frames(1);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(store->currentSkinIDOnClick, id);
    }
    bool Active(Component* c) { return c->gameObject()->activeSelf(); }

    SkinStore* store = nullptr;
};
