#pragma once
#include "rewards/FuncControl.h"

// The settings panel: opened from the menu's settings button, closed by its
// backdrop, its "Close" control or the back key. Its two sound toggles are
// set up and handled by the controller. The credits button shows the credits
// in the toggles' place until the panel is opened again.
class SettingFunc : public FuncControl {
public:
    explicit SettingFunc(GameControll* c);

    Button* closeBtn = nullptr;  // the button on the panel's own root object
    GameObject* toggles = nullptr;  // "IMG": the sound toggles
    GameObject* credits = nullptr;  // "Credits"

    void OnEnterFunc() override;
    void OnExitFunc() override;
    void OnClickBtn() override;
    void ShowCredits();
};
