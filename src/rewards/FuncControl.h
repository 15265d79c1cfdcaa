#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

class Button;
class GameControll;
class GameView;
class GameDataBase;
class GameObject;

// Base of the feature panels. A panel is a plain object the controller
// creates after the scene has loaded and drives once a frame; the derived
// constructor sets panel and funcBtn and wires its own buttons.
class FuncControl {
public:
    explicit FuncControl(GameControll* c);
    virtual ~FuncControl() = default;
    FuncControl(const FuncControl&) = delete;
    FuncControl& operator=(const FuncControl&) = delete;

    Button* funcBtn = nullptr;     // opens the feature (the timed gift: collects it)
    GameControll* ctr = nullptr;   // the controller that created the panel
    GameView* view = nullptr;      // the controller's scene bindings
    GameDataBase* data = nullptr;  // the controller's saved data
    GameObject* panel = nullptr;   // shown and hidden by (de)activating it

    virtual void OnEnterFunc() = 0;
    // Called every frame on every screen; each panel decides whether it has work.
    virtual void OnUpdateFunc() {}
    virtual void OnExitFunc() = 0;
    virtual void OnClickBtn() = 0;

protected:
    // The component T on the object at path under root; a missing one is
    // logged (the scene lacks what the panel binds) and read as absent.
    template <class T>
    static T* Under(GameObject* root, const std::string& path) {
        GameObject* g = root ? root->FindChild(path) : nullptr;
        T* c = g ? g->GetComponent<T>() : nullptr;
        if (!c) Log::Error("feature panel: missing " + path);
        return c;
    }
};
