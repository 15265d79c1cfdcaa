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
// NOTE: the item-card gifts come with the item cards.
void GameControll::ClickGetAnimalGift() {}
void GameControll::OnClickGetSkinGift() {}
