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
    // The controller counts the same taps for the debug panel.
    toggles = panel->FindChild("IMG");
    credits = panel->FindChild("Credits");
    if (view->creditBtn) view->creditBtn->onClick.AddListener([this] { ShowCredits(); });
}

void SettingFunc::OnEnterFunc() {
    if (toggles) toggles->SetActive(true);
    if (credits) credits->SetActive(false);
    panel->SetActive(true);
}

void SettingFunc::ShowCredits() {
    if (!credits) return;
    if (toggles) toggles->SetActive(false);
    credits->SetActive(true);
}

void SettingFunc::OnExitFunc() { panel->SetActive(false); }

void SettingFunc::OnClickBtn() {
    Log::Debug("点击设置按钮按钮");
    OnEnterFunc();
}
