#pragma once
#include "rewards/FuncControl.h"

// The settings panel: opened from the menu's settings button, closed by its
// backdrop, its "Close" control or the back key. Its two sound toggles are
// set up and handled by the controller.
class SettingFunc : public FuncControl {
public:
    explicit SettingFunc(GameControll* c);

    Button* closeBtn = nullptr;  // the button on the panel's own root object

    void OnEnterFunc() override;
    void OnExitFunc() override;
    void OnClickBtn() override;
};
