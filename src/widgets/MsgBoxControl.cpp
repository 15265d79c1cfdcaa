/*
 * Keeps requests in a list whose front is the box on screen while m_bActive is set.
 * OnTryExecuteHead shows the front through the view, and the view hands the answer to OnClkResult,
 * which runs the callback, removes the front and clears m_bActive so a later pump can show the
 * next request.
 */
#include "widgets/MsgBoxControl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "widgets/uiMessageBox.h"

MsgBoxControl::MsgBoxControl() {
    if (s_live) Log::Error("MsgBoxControl: a second queue replaces the live one");
    s_live = this;
}

MsgBoxControl::~MsgBoxControl() {
    // A queue that was already replaced must not clear its successor's pointer.
    if (s_live == this) s_live = nullptr;
}

MsgBoxControl* MsgBoxControl::Instance() {
    if (!s_live) Log::Error("MsgBoxControl: used with no owner alive");
    return s_live;
}

MsgBoxControl* MsgBoxControl::Existing() { return s_live; }

void MsgBoxControl::Push(enumMsgBoxType type, std::string text, OnMsgBoxClkCallBack callBack, std::any userData,
                         float fTimeLimit, std::string title, std::string btnOKText) {
    msgBoxData d;
    d._type = type;
    d._text = std::move(text);
    d._callBack = std::move(callBack);
    d._isValid = true;
    d._timeLimit = fTimeLimit;
    d._title = std::move(title);
    d._btnOKText = std::move(btnOKText);
    d._userData = std::move(userData);
    m_listAll.push_back(std::move(d));
}

// The pointer is good only until the head is removed, so callers should not keep it.
const MsgBoxControl::msgBoxData* MsgBoxControl::GetHead() const {
    return m_listAll.empty() ? nullptr : &m_listAll.front();
}

bool MsgBoxControl::OnTryExecuteHead() {
    if (m_listAll.empty()) return false;
    // An invalid head is dropped without running its callback, even while a box is active. The
    // next request waits for another call.
    if (!m_listAll.front()._isValid) {
        CloseMsgBox();
        return true;
    }
    if (m_bActive) return false;
    uiMessageBox* view = uiMessageBox::Instance();
    // With no view the request stays queued, and a later call tries again.
    if (!view) return false;
    view->OnPageShow();
    m_bActive = true;
    return true;
}

// Removes the head unanswered: unlike OnClkResult, it never runs the callback.
void MsgBoxControl::CloseMsgBox() {
    if (!m_listAll.empty()) m_listAll.pop_front();
    m_bActive = false;
    if (uiMessageBox* view = uiMessageBox::Existing()) view->OnPageHide();
}

void MsgBoxControl::OnClkResult(bool bConfirmed, bool bDestroyUI) {
    // Ignores an answer when no box is active, such as a second one for a box already answered.
    if (!m_bActive || m_listAll.empty()) return;
    // The head stays queued while its callback runs; anything the callback
    // pushes goes to the tail. Copy what the call needs: the callback may
    // clear the queue.
    OnMsgBoxClkCallBack callBack = m_listAll.front()._callBack;
    std::any userData = m_listAll.front()._userData;
    // m_bActive is still true here, so a pump from inside the callback cannot show the next box
    // early.
    if (callBack) callBack(bConfirmed, userData);
    if (!m_listAll.empty()) m_listAll.pop_front();
    m_bActive = false;
    if (bDestroyUI)
        if (uiMessageBox* view = uiMessageBox::Existing()) view->OnPageHide();
}

void MsgBoxControl::Clear() {
    m_listAll.clear();
    m_bActive = false;
}

nlohmann::json MsgBoxControl::DumpState() const {
    nlohmann::json j;
    j["active"] = m_bActive;
    j["queued"] = m_listAll.size();
    const msgBoxData* head = GetHead();
    j["title"] = head ? head->_title : "";
    nlohmann::json buttons = nlohmann::json::array();
    if (head) {
        buttons.push_back("ok");
        // Mirrors the view, which hides its close button only for enumMsgBox_Confirm.
        if (head->_type != enumMsgBoxType::enumMsgBox_Confirm) buttons.push_back("close");
    }
    j["buttons"] = buttons;
    return j;
}
