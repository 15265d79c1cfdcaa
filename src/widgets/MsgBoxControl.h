#pragma once
#include <any>
#include <functional>
#include <list>
#include <nlohmann/json_fwd.hpp>
#include <string>

enum class enumMsgBoxType : int32_t {
    enumMsgBox_Confirm = 0,        // OK only
    enumMsgBox_ConfirmCancel = 1,  // OK and close
    enumMsgBox_AcceptCancel = 2,   // OK and close
};

// bConfirmed: true for OK, false for every other ending.
using OnMsgBoxClkCallBack = std::function<void(bool bConfirmed, const std::any& userData)>;

// The first-in, first-out queue of message boxes, shown one at a time
// through the uiMessageBox view. The controller pumps it once per frame.
// One queue per app: its owner (the game's services) makes it, and while it
// lives it is the one Instance() returns.
class MsgBoxControl {
public:
    struct msgBoxData {
        enumMsgBoxType _type = enumMsgBoxType::enumMsgBox_Confirm;
        std::string _text;
        OnMsgBoxClkCallBack _callBack;
        bool _isValid = false;
        float _timeLimit = -1;
        std::string _title;
        std::string _btnOKText;
        std::any _userData;
    };

    MsgBoxControl();
    ~MsgBoxControl();
    MsgBoxControl(const MsgBoxControl&) = delete;
    MsgBoxControl& operator=(const MsgBoxControl&) = delete;

    // The live queue; without one a programming error: logged, nullptr.
    static MsgBoxControl* Instance();
    // The live queue or nullptr, silently (a view torn down after it).
    static MsgBoxControl* Existing();

    void Push(enumMsgBoxType type, std::string text, OnMsgBoxClkCallBack callBack, std::any userData,
              float fTimeLimit = 0, std::string title = "", std::string btnOKText = "");
    // The head request, or nullptr when the queue is empty.
    const msgBoxData* GetHead() const;
    // Shows the head when no box is active; true when it showed or dropped one.
    bool OnTryExecuteHead();
    void CloseMsgBox();
    bool IsMsgBoxActive() const { return m_bActive; }
    void OnClkResult(bool bConfirmed, bool bDestroyUI);

    size_t QueuedCount() const { return m_listAll.size(); }
    // For the state dump: active, queued, and the head's title and buttons.
    nlohmann::json DumpState() const;
    // Drops every request without answering it.
    void Clear();

    bool m_bActive = false;
    std::list<msgBoxData> m_listAll;

private:
    static inline MsgBoxControl* s_live = nullptr;
};
