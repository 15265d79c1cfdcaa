// Controller operations whose rules belong to records, game over, colour
// cycling, enemy spawning, item cards and the debug panel. The screens and
// buttons already call them; each fills in when its code joins the build.
#include "flow/GameControll.h"

#if __has_include("field/PlayerCtr.h")
#include "field/PlayerCtr.h"
#define WHISKBOT_HAVE_PLAYER 1
#endif

// NOTE: item-card gauges are refreshed here with the item cards.
void GameControll::SkinAnimalItemTxt() {}
// NOTE: the top enemy's countdown comes with enemy spawning.
void GameControll::TopEnemyLive() {}
// NOTE: the bloom tint step comes with the colour cycling.
void GameControll::ChangeVolColor() {}
// NOTE: until game over and revive are built no gold revive is offered, so
// the game-over screen always goes straight to the results.
bool GameControll::GetAds() { return false; }

void GameControll::PlayerHaveReviveCard() {
#ifdef WHISKBOT_HAVE_PLAYER
    if (player) player->Revive();
#endif
    PlayGame();
}

// NOTE: the debug panel's unlock taps come with the debug panel.
void GameControll::OnClickCredit() { ++clickCreditCount; }
// NOTE: the gold revive, the item-card gifts and giving up come with game
// over and the item cards.
void GameControll::WatchRevive() {}
void GameControll::ClickGetAnimalGift() {}
void GameControll::OnClickGetSkinGift() {}
void GameControll::OnClickGiveUp() {}
