/*
 * Fills the box from the queue's head, counts down an optional time limit in whole seconds and
 * reports the outcome to the queue. OK answers true; the close button, an expired limit and the
 * destruction of a view that was never answered give false. Awake has to run first, since it finds
 * the children and connects the buttons.
 */
#include "widgets/uiMessageBox.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "widgets/MsgBoxControl.h"

// A missing child is logged and returned as nullptr, so each user of the result tests it and the
// rest of the box keeps working.
GameObject* uiMessageBox::Bind(const char* path) {
    GameObject* g = gameObject()->FindChild(path);
    if (!g) Log::Error(std::string("uiMessageBox: missing child ") + path);
    return g;
}

void uiMessageBox::Awake() {
    Register(this);
    m_root = Bind("root");
    GameObject* title = Bind("root/title");
    GameObject* content = Bind("root/content");
    m_BtnOK = Bind("root/btnOk");
    GameObject* okLabel = Bind("root/btnOk/Text");
    m_BtnClose = Bind("root/btnClose");
    m_LabelTitle = title ? title->GetComponent<Text>() : nullptr;
    m_LabelText = content ? content->GetComponent<Text>() : nullptr;
    m_LabelBtnOK = okLabel ? okLabel->GetComponent<Text>() : nullptr;
    if (Button* b = m_BtnOK ? m_BtnOK->GetComponent<Button>() : nullptr) b->onClick.AddListener([this] { OnClkOK(); });
    if (Button* b = m_BtnClose ? m_BtnClose->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([this] { OnClkCancel(); });
    m_fTimeLabor = 0;
}

void uiMessageBox::OnPageShow() {
    MsgBoxControl* queue = MsgBoxControl::Instance();
    const MsgBoxControl::msgBoxData* head = queue ? queue->GetHead() : nullptr;
    if (!head) return;
    if (m_LabelTitle) m_LabelTitle->text = head->_title;
    if (m_LabelText) m_LabelText->text = head->_text;
    if (m_LabelBtnOK) m_LabelBtnOK->text = head->_btnOKText;
    if (m_BtnClose) m_BtnClose->SetActive(head->_type != enumMsgBoxType::enumMsgBox_Confirm);
    // Halves round to the even integer (the default rounding mode).
    m_fTimeTotal = int32_t(std::lrint(head->_timeLimit));
    // The plain label is kept apart because the countdown is appended afresh each time. With "OK"
    // and a limit of 5 the button reads "OK (5)", then "OK (4)"; building on the shown text would
    // pile up the suffixes.
    m_RawButtonText = head->_btnOKText;
    RefreshButtonText();
    if (m_root) m_root->SetActive(true);
}

void uiMessageBox::OnPageHide() {
    if (m_root) m_root->SetActive(false);
}

bool uiMessageBox::shown() const { return m_root && m_root->activeSelf(); }

void uiMessageBox::RefreshButtonText() {
    if (!m_LabelBtnOK) return;
    if (m_fTimeTotal <= 0)
        m_LabelBtnOK->text = m_RawButtonText;
    else
        m_LabelBtnOK->text = m_RawButtonText + " (" + std::to_string(m_fTimeTotal) + ")";
}

void uiMessageBox::Update() {
    // Zero or less means no limit. It also stops the countdown after it expires, so the cancel
    // below runs once per limit.
    if (m_fTimeTotal <= 0) return;
    m_fTimeLabor += Time::deltaTime();
    if (m_fTimeLabor < 1.0f) return;
    // Time beyond the full second is not carried over: from zero, three frames of 0.4 s reach 1.2
    // s, take one off the count and restart at 0.
    m_fTimeLabor = 0;
    --m_fTimeTotal;
    // Expiry counts as a cancel. The refresh after it then finds a total of 0 and restores the
    // plain label.
    if (m_fTimeTotal <= 0) OnClkCancel();
    RefreshButtonText();
}

void uiMessageBox::OnClkOK() {
    // Marks the view as answered, which keeps OnDestroy from sending a result of its own.
    m_bUserClked = true;
    if (MsgBoxControl* queue = MsgBoxControl::Instance()) queue->OnClkResult(true, true);
}

void uiMessageBox::OnClkCancel() {
    m_bUserClked = true;
    if (MsgBoxControl* queue = MsgBoxControl::Instance()) queue->OnClkResult(false, true);
}

// Gives a box that is still open a negative answer when its view goes away. The second false keeps
// the queue from calling OnPageHide on a view being torn down.
void uiMessageBox::OnDestroy() {
    if (m_bUserClked) return;
    m_bUserClked = true;
    // At exit the scene outlives the queue's owner: nothing left to answer.
    if (MsgBoxControl* queue = MsgBoxControl::Existing()) queue->OnClkResult(false, false);
}
