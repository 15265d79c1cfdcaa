#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "widgets/MsgBoxControl.h"
#include "widgets/uiMessageBox.h"

// A bare message box view at the paths the view binds, a queue of the test's
// own, and a recorder of the answers given.
class MsgBoxTest : public AppTest {
protected:
    // One callback call: the button's meaning and the id given to Push.
    struct Answer {
        bool confirmed;
        int id;
    };

    void SetUp() override {
        AppTest::SetUp();
        box = GameObject::Create("uiMessageBox");
        GameObject* root = GameObject::Create("root", box);
        GameObject::Create("title", root)->AddComponent<Text>();
        GameObject::Create("content", root)->AddComponent<Text>();
        GameObject* ok = GameObject::Create("btnOk", root);
        ok->AddComponent<Button>();
        GameObject::Create("Text", ok)->AddComponent<Text>();
        GameObject::Create("btnClose", root)->AddComponent<Button>();
        root->SetActive(false);
        view = box->AddComponent<uiMessageBox>();
    }

    OnMsgBoxClkCallBack Record() {
        return [this](bool confirmed, const std::any& data) { answers.push_back({confirmed, std::any_cast<int>(data)}); };
    }
    void Push(int id, enumMsgBoxType type = enumMsgBoxType::enumMsgBox_ConfirmCancel, float limit = 0,
              std::string ok = "OK") {
        queue.Push(type, "body " + std::to_string(id), Record(), id, limit,
                                       "title " + std::to_string(id), ok);
    }
    // One frame with the controller's pump, as the game runs it.
    void Pump(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            queue.OnTryExecuteHead();
            app.RunFrame(dt);
        }
    }
    std::string Label(const char* path) const { return box->FindChild(path)->GetComponent<Text>()->text; }
    bool RootShown() const { return box->FindChild("root")->activeSelf(); }
    bool CloseShown() const { return box->FindChild("root/btnClose")->activeSelf(); }
    void ClickOk() { box->FindChild("root/btnOk")->GetComponent<Button>()->Click(); }
    void ClickClose() { box->FindChild("root/btnClose")->GetComponent<Button>()->Click(); }

    MsgBoxControl queue;  // the live queue while the test runs
    GameObject* box = nullptr;
    uiMessageBox* view = nullptr;
    std::vector<Answer> answers;
};
