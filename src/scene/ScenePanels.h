#pragma once

class GameObject;
class GameView;
class GameControll;
class PlayerCtr;

// One factory per panel of the game scene, each building its subtree under
// the given parent at the paths the view looks up. GameScene.cpp calls them
// in drawing order.
namespace panels {
void BuildGamePanel(GameView* view);                 // GameView/GamePanel (world and floor counter)
void BuildMenuView(GameObject* canvas);              // Canvas/MenuView with settings, gift and wheel panels
void BuildPlayHud(GameView* view, GameObject* canvas);  // Canvas/GameView: pause, gold, cans, debug panel
void BuildOverView(GameView* view, GameObject* canvas);  // Canvas/OverView: revive offer and results
void BuildPausePanel(GameView* view, GameObject* canvas);  // Canvas/PausePanel
// Canvas/SkinPanel: the carousel of the sixteen looks and its controls.
void BuildSkinPanel(GameObject* canvas, PlayerCtr* player);
// Canvas/GetItem: the reward popup's cards and skin pages.
void BuildGetItemPanel(GameObject* canvas, PlayerCtr* player);
void BuildGlobalGold(GameObject* canvas);            // Canvas/GlobleGold
void BuildWheelPanel(GameObject* menu);              // MenuView/WheelBetPanel
void BuildGiftPanel(GameObject* menu);               // MenuView/7DayGiftPanel and Gift7Day/CanGetGift
void BuildAddGoldTip(GameObject* overBg);            // OverView/BG/AddGoldTip
// The title screen and its logo; returns the full-screen tap target.
GameObject* BuildStartScreen(GameView* view, GameObject* canvas);
void BuildTipPanel(GameControll* ctr, GameObject* canvas);
void BuildShareCard(GameView* view, GameObject* canvas);
// Canvas/uiMessageBox, the message box view; built last so it covers the rest.
void BuildMessageBox(GameObject* canvas);
}  // namespace panels
