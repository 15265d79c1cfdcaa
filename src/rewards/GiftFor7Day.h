#pragma once
#include <string>
#include <vector>

#include "rewards/FuncControl.h"

class Button;
class UiImage;

// The seven-day sign-in calendar: one gift per calendar day, in order; six
// days of gold, then the cat's fourth look. Missed days only delay the next.
class GiftFor7Day : public FuncControl {
public:
    explicit GiftFor7Day(GameControll* c);

    // --- Fields, in declared order ---
    std::string giftKey = "WhiskbotGift";
    std::vector<UiImage*> checkMask;
    std::vector<UiImage*> checkHaveMark;
    Button* closeBtn = nullptr;
    Button* getGiftBtn = nullptr;
    UiImage* tip = nullptr;

    void OnEnterFunc() override;
    void OnUpdateFunc() override;
    void OnExitFunc() override;
    void OnClickBtn() override {}
    void GetGift(const std::string& key, int index);

    static int GoldFor(int index) { return 20 + 10 * index; }
    static constexpr int kLookId = 3;  // the seventh day's look

    // The day on offer now (-1 when none): for the dump and tests.
    int AvailableDay() const;

private:
    void ShowFuncBtn();
};
