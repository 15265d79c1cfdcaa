#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "rewards/FuncControl.h"

class Button;
class GridLayoutGroup;
class RectTransform;
class Text;
class UiImage;

// The lucky wheel: three free spins a day. A spin draws its prize first, then
// runs the strip of prize pictures across the panel, slowing in steps, and
// stops it when the drawn prize's picture passes the centre mark; the prize
// is paid half a second later.
class WheelStore : public FuncControl {
public:
    explicit WheelStore(GameControll* c);

    // --- Fields, in declared order ---
    int giftMaxNum = 10;
    Text* wheelTxt = nullptr;
    Text* wheelTxt2 = nullptr;
    Button* getGiftBtn = nullptr;
    UiImage* btnIMG = nullptr;
    Button* close = nullptr;
    GridLayoutGroup* contain = nullptr;
    std::vector<RectTransform*> allItem;
    float wheelTime = 5000;
    float timeCtr = 0;
    bool rdyRound = false;
    bool betDone = false;
    UiImage* lightRing = nullptr;
    int wheelOdds = 0;
    std::string giftName;
    RectTransform* tempTran = nullptr;
    float endTime = 2.5f;
    // From the press of spin until the payout: Close and spin refuse.
    bool spinPending = false;

    void OnEnterFunc() override;
    void OnUpdateFunc() override;
    void OnExitFunc() override;
    void OnClickBtn() override;
    void TxtChange();

    Routine OnClickRound();
    Routine GetResult(std::string name);

    // The prize name for a draw of the odds (0..99) and of the tier (0..2).
    static std::string PrizeFor(int odds, int tierDraw);
    // Cards a prize name pays: the number before its first underscore.
    static int CardCount(const std::string& name);

    // Centre mark, stop window and wrap point of the strip, in the pool's units.
    static constexpr float kStopMin = 520, kStopMax = 541, kWrapX = 1740, kSpacing = 400;
    // The child the pool's grid puts on the centre mark.
    static constexpr int kCentreChild = 3;

private:
    void RebuildItems();
    void MoveStrip(float dt);
    void Stop(RectTransform* item);
    void CentrePrize();
    GameObject* pool_ = nullptr;
    RectTransform* stopped_ = nullptr;  // stopped on this frame, centred after it
};
