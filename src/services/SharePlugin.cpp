/*
 * Takes a picture of the screen without the pressed button and passes it to Android's share sheet
 * or writes it to disk as a PNG. ShareBtnPress hides the button and starts ShareRoutine, which
 * captures at the end of the frame, shows the button again and picks the branch by the Java
 * bridge's name. isProcessing covers the whole routine and turns further presses away; isFocus,
 * set from the application's focus events, tells an Android share when to end.
 */
#include "services/SharePlugin.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/java/JavaSteps.h"
#include "engine/platform/App.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/images/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "services/GameServices.h"

namespace fs = std::filesystem;

namespace {
// Three bytes become four digits, and '=' fills the places of missing bytes. "Ma" (0x4D 0x61)
// makes n = 0x4D6100, whose six-bit groups 19, 22 and 4 give "TWE", then one '='.
std::string Base64(std::string_view bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t comes first: where char is signed, a byte such as 0xFF would
        // otherwise widen to a negative number and spoil the other bits of n.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// "Whiskbot-20261224-103500.png", with "-2", "-3" … when that name is taken.
fs::path NewPictureName(const fs::path& folder) {
    DateTime t = Clock::Fields();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::error_code ec;
    fs::path path = folder / ("Whiskbot-" + std::string(stamp) + ".png");
    // Two pictures within one second share a stamp, hence the counter. With the error code, exists
    // does not throw; it returns false on an error, which ends the loop.
    for (int n = 2; fs::exists(path, ec); ++n) path = folder / ("Whiskbot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path;
}
}  // namespace

void SharePlugin::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void SharePlugin::ShareBtnPress(GameObject* sharebtn) {
    if (isProcessing) return;
    // Hidden before the routine waits for the end of the frame, so that the captured frame is
    // drawn without it. A null button is allowed and hides nothing.
    if (sharebtn) sharebtn->SetActive(false);
    StartRoutine(this, ShareRoutine(sharebtn));
}

Routine SharePlugin::ShareRoutine(GameObject* sharebtn) {
    isProcessing = true;
    co_await WaitForEndOfFrame{};
    Image shot;
    bool captured = ScreenCapture::CaptureFrame(shot);
    // Shown again before the result is looked at, so a failed capture does not leave the button
    // hidden.
    if (sharebtn) sharebtn->SetActive(true);
    if (!captured) Log::Error("share: the screen could not be captured");
    co_await WaitForSeconds{0.3};
    if (captured && JavaBridge::Current().Name() == std::string_view("jni")) {
        // A failed sequence opens no share sheet, so focus would never come
        // back to end the share: it ends at once instead.
        if (ShareOnAndroid(shot)) {
            // Focus may not have left the app yet just after startActivity. Without this pause
            // isFocus could still be true, and the wait below would end at once.
            co_await WaitForSeconds{1.0};
            co_await WaitUntil{[this] { return isFocus; }};
        }
    } else if (captured) {
        SaveOnDesktop(shot);
    }
    // Every branch comes through here, failures included; otherwise no later press would be
    // accepted.
    isProcessing = false;
}

bool SharePlugin::ShareOnAndroid(const Image& shot) {
    // The texture is 24-bit RGB: the picture carries no transparency.
    Image opaque = shot;
    // Pixels are four bytes with alpha last, so indices 3, 7, 11 and so on are set. The change is
    // made on a copy because shot is const.
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    std::string png = ScreenCapture::EncodePNG(opaque);
    JavaSteps s(JavaBridge::Current());
    JavaObject base64 = s.Class("android.util.Base64");
    std::vector<uint8_t> bytes = s.Static(base64, "decode", {Base64(png), 0}).bytes;
    JavaObject factory = s.Class("android.graphics.BitmapFactory");
    JavaObject bitmap = s.Static(factory, "decodeByteArray", {bytes, 0, int(bytes.size())}).obj;
    JavaObject resolver = s.Call(s.Activity(), "getContentResolver").obj;
    JavaObject media = s.Class("android.provider.MediaStore$Images$Media");
    // insertImage returns the new gallery entry's address as text; parse turns it into the Uri
    // that the intent carries as its stream.
    std::string stored = s.Static(media, "insertImage", {resolver, bitmap, "", ""}).str;
    JavaObject uri = s.Static(s.Class("android.net.Uri"), "parse", {stored}).obj;
    JavaObject intentClass = s.Class("android.content.Intent");
    JavaObject intent = s.New(intentClass).obj;
    s.Call(intent, "setAction", {"android.intent.action.SEND"});
    s.Call(intent, "setType", {"image/*"});
    s.Call(intent, "putExtra", {"android.intent.extra.STREAM", uri});
    s.Call(intent, "putExtra", {"android.intent.extra.TEXT", ""});
    JavaObject chooser = s.Static(intentClass, "createChooser", {intent, "Share to"}).obj;
    s.Call(s.Activity(), "startActivity", {chooser});
    // One check after the last step covers the whole sequence.
    if (!s.ok()) Log::Error(s.error());
    return s.ok();
}

std::string SharePlugin::PictureFolder() const {
    std::string pictures = UserFolders::Pictures();
    if (!pictures.empty()) return pictures;
    return (fs::path(services_.app().dataDir()) / "Screenshots").string();
}

bool SharePlugin::SaveOnDesktop(const Image& shot) {
    fs::path folder = PictureFolder();
    std::error_code ec;
    // A folder that cannot be created does not throw here; it shows up as the failed SavePNG
    // below.
    fs::create_directories(folder, ec);
    fs::path path = NewPictureName(folder);
    if (!ScreenCapture::SavePNG(shot, path.string())) {
        Log::Error("share: cannot write " + path.string());
        return false;
    }
    // Set before onSaved runs, so the callback can already read the new name. A failed save
    // returns earlier and keeps the previous one.
    lastSaved = path.filename().string();
    Log::Debug("share: saved " + path.string());
    if (onSaved) onSaved(path.string());
    if (Platform* platform = services_.app().platform()) platform->HandOver(path.string());
    return true;
}
