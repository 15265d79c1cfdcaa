#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "widgets/SingletonBaseMono.h"

class GameObject;
class GameServices;
struct Image;

// Shares a picture of the screen without one control on it. On Android
// (the JNI bridge) the picture goes to the gallery and a send chooser opens;
// the share ends once the player is back. On the desktop the picture is
// saved as a new PNG in the pictures folder and the share ends there.
// A scene-component singleton the game's services create at the first
// scene's start; it survives scene loads.
class SharePlugin : public Component, public SingletonBaseMono<SharePlugin> {
public:
    static constexpr std::string_view kObjectName = "SharePlugin";

    explicit SharePlugin(GameServices& services) : services_(services) {}

    void Awake() override;

    // Starts a share with sharebtn hidden from the picture; ignored while one runs.
    void ShareBtnPress(GameObject* sharebtn);
    void OnApplicationFocus(bool focused) override { isFocus = focused; }

    // Where a desktop share saves its picture: the pictures folder, else the
    // data folder's "Screenshots".
    std::string PictureFolder() const;
    // Told the full path of each picture a desktop share saved.
    std::function<void(const std::string& path)> onSaved;

    bool isProcessing = false;
    bool isFocus = false;
    // File name of the last picture a desktop share saved; "" before one.
    std::string lastSaved;

private:
    GameServices& services_;
    Routine ShareRoutine(GameObject* sharebtn);
    // The Android calls, in order; false (after logging why) when one failed.
    static bool ShareOnAndroid(const Image& shot);
    bool SaveOnDesktop(const Image& shot);
};
