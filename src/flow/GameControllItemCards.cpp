// Controller operations of the item cards. The menu's buttons and screens
// already call them.
#include "flow/GameControll.h"

// NOTE: the item cards (gauges, gifts and their pop-up) are not built yet;
// until they are, these do nothing.
void GameControll::SkinAnimalItemTxt() {}
void GameControll::ClickGetAnimalGift() {}
void GameControll::OnClickGetSkinGift() {}
void GameControll::ChangeSkinItem(int) {}
void GameControll::ChangeAnimalItem(int) {}
bool GameControll::CheckAnimalAllHave() { return false; }
void GameControll::GetSkinMsgOut(int) {}
