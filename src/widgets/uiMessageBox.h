#pragma once
#include <string>

#include "engine/core/Component.h"
#include "widgets/SingletonBaseMono.h"

class Button;
class GameObject;
class Text;

// The message box view. Its scene object is named uiMessageBox and carries
// root (the box), root/title, root/content, root/btnOk with its label
// root/btnOk/Text, and root/btnClose. It shows MsgBoxControl's head request.
// The scene builds it; each new view registers itself as the one Instance()
// returns.
class uiMessageBox : public Component, public SingletonBaseMono<uiMessageBox> {
public:
    static constexpr std::string_view kObjectName = "uiMessageBox";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnPageShow();
    void OnPageHide();
    void OnClkOK();
    void OnClkCancel();
    bool shown() const;

    GameObject* m_root = nullptr;
    Text* m_LabelTitle = nullptr;
    Text* m_LabelText = nullptr;
    GameObject* m_BtnOK = nullptr;
    Text* m_LabelBtnOK = nullptr;
    GameObject* m_BtnClose = nullptr;
    int32_t m_fTimeTotal = 0;
    std::string m_RawButtonText;
    float m_fTimeLabor = 0;
    bool m_bUserClked = false;

private:
    void RefreshButtonText();
    GameObject* Bind(const char* path);
};
