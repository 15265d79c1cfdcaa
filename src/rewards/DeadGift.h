#pragma once
#include <string>

#include "rewards/FuncControl.h"

// The timed gift on the game-over screen: collecting pays gold, then the next
// gift of the day is locked for a wait that grows with every gift collected
// that day; a countdown shows the time left.
class DeadGift : public FuncControl {
public:
    explicit DeadGift(GameControll* c);

    // --- Fields, in declared order ---
    double deltaTime = 0;
    double timerSec = 0;
    GameObject* goldTip = nullptr;
    long long ts = 0;  // whole seconds left

    void OnEnterFunc() override;
    void OnUpdateFunc() override;
    void OnExitFunc() override {}
    void OnClickBtn() override;
    void Init();
    void GetGift();

    static int GoldFor(int index);
    // "h:m:s" without leading zeros; the seconds round half to even.
    static std::string Countdown(double secondsLeft);
    // "WhiskbotSecond" is written as whole seconds ("F0").
    static std::string SecondsText(double seconds);
};
