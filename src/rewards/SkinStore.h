#pragma once
#include <string>
#include <vector>

#include "rewards/FuncControl.h"

class Animator;
class Button;
class IdlePlayer;
class SkinScrollView;
class UiImage;

// The skin store: the sixteen looks in a two-level carousel, bought with gold
// and put in use; also the catalogue rules the wheel, the gifts and the item
// cards grant through (CheckSkin, CheckAnimal).
class SkinStore : public FuncControl {
public:
    explicit SkinStore(GameControll* c);

    std::vector<int> skinPrice;
    std::vector<UiImage*> canUnLockIMG;  // per cell "LockIMG"
    std::vector<UiImage*> allLockIMG;    // per cell "Lock"
    std::vector<Animator*> allAnimator;  // per cell, on "Lock"
    std::vector<IdlePlayer*> idleAnima;  // per cell "IMGAnimal"
    SkinScrollView* scrollView = nullptr;
    UiImage* haveSkinIMG = nullptr;
    UiImage* Light = nullptr;
    Button* canUseFrame = nullptr;
    int currentSkinIDOnClick = 0;
    Button* useSkinBtn = nullptr;
    Button* buySkinBtn = nullptr;
    UiImage* specialBtn = nullptr;
    Button* closeBtn = nullptr;
    Button* shortOfGoldBtn = nullptr;  // "Buy/Short": over a Buy disabled for want of gold
    std::vector<int> dontHaveSkinID;
    std::vector<int> animalSkin;
    int tempInt = -1;

    void OnEnterFunc() override;
    void OnUpdateFunc() override;
    void OnExitFunc() override;
    void OnClickBtn() override {}
    void BuySkin();
    void OnClickSkinBtn(int index);
    bool CheckIfCanUse();
    void currentCenterSkin(int index);
    bool CheckEnoughtMoney();
    // Grants a random look, preferring skins of owned characters; false when
    // every look is owned (the skin cards are then set to 0).
    bool CheckSkin();
    // Grants a random character not yet owned; false, granting nothing, when
    // all four are owned.
    bool CheckAnimal();

    // The ownership key of an id ("WhiskbotHasSkin_" + id), made once.
    static const std::string& OwnedKey(int id);
    static bool IsOwned(int id);

    // The notice of how much gold the centred look still needs.
    void ShowGoldMissing();

private:
    void RefreshUnowned();
    void ShowBuy(bool shown, bool affordable);
    void RemoveUnowned(int id);
};
