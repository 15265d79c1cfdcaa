#include "rewards/SettingFunc.h"

#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "engine/ui/BackClosable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameView.h"

SettingFunc::SettingFunc(GameControll* c) : FuncControl(c) {
    funcBtn = view->settingBtn;
    panel = view->settingPanel;
    view->settingBtn->onClick.AddListener([this] { OnEnterFunc(); });
    closeBtn = panel->GetComponent<Button>();
    // NOTE: nothing else closes the panel, so its own button (the dimmed
    // backdrop around the dialog) hides it.
    if (closeBtn)
        closeBtn->onClick.AddListener([this] { OnExitFunc(); });
    else
        Log::Error("SettingFunc: the settings panel " + panel->name + " has no button of its own to close it");
    // The visible close control, and the back key, close it too.
    if (GameObject* close = panel->FindChild("Close"))
        if (auto* b = close->GetComponent<Button>()) b->onClick.AddListener([this] { OnExitFunc(); });
    auto* back = panel->GetComponent<BackClosable>();
    if (!back) back = panel->AddComponent<BackClosable>();
    back->onBack = [this] { OnExitFunc(); };
}

void SettingFunc::OnEnterFunc() { panel->SetActive(true); }

void SettingFunc::OnExitFunc() { panel->SetActive(false); }

void SettingFunc::OnClickBtn() {
    Log::Debug("点击设置按钮按钮");
    OnEnterFunc();
}
