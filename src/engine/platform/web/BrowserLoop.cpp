#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/platform/App.h"

namespace {
struct Loop {
    App* app = nullptr;
    double last = 0;
    bool finished = false;
    double busyMs = 0;  // time spent in frames, for the page's measures
};
Loop g_loop;

// The page's script mounted the data folder on IndexedDB and writes it back
// (one write-back at a time; a request during one runs after it).
void SyncStorage() {
    EM_ASM({ if (Module.appSyncStorage) Module.appSyncStorage(); });
}

void Frame() {
    if (g_loop.finished) return;
    double start = emscripten_get_now();
    bool going = g_loop.app->LoopStep(g_loop.last);
    g_loop.busyMs += emscripten_get_now() - start;
    if (!going) {
        g_loop.finished = true;
        g_loop.app->Finish();
        SyncStorage();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onAppExit) Module.onAppExit(); });
        return;
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) {
        g_loop.app->QueueBackground();
        SyncStorage();
    } else {
        g_loop.app->QueueForeground();
    }
    return EM_FALSE;
}
}  // namespace

// The page reads the game's state (the same JSON line as --dump-state) for
// its tests; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* app_state() {
    static std::string text;
    App* app = App::ForPlatformCallbacks();
    text = app ? app->StateJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "{}";
    return text.c_str();
}

// The script's query of one object (found, active, its text...), as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* app_query(const char* path) {
    static std::string text;
    App* app = App::ForPlatformCallbacks();
    text = app ? app->QueryJson(path).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "{}";
    return text.c_str();
}

// Milliseconds the page spent running frames so far.
extern "C" EMSCRIPTEN_KEEPALIVE double app_busy_ms() { return g_loop.busyMs; }

// Where the UI object at a script path is: its centre as a share of the
// canvas from the top left ({"found": false} when it is not drawn), so a
// page test can touch it as a player would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* app_locate(const char* path) {
    static std::string text;
    nlohmann::json j;
    App* app = App::ForPlatformCallbacks();
    GameObject* target = app ? app->FindScriptPath(path) : nullptr;
    Vec2 at{};
    j["found"] = target && app->uiCenter && app->uiCenter(target, at);
    if (j["found"]) {
        j["x"] = at.x / Screen::width();
        j["y"] = 1.0f - at.y / Screen::height();
    }
    text = j.dump();
    return text.c_str();
}

void RunInBrowser(App& app, double lastFrameStart) {
    g_loop.app = &app;
    g_loop.last = lastFrameStart;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // The browser's animation frame paces the loop; the app's own pacing
    // (30 frames a second on still screens) is not needed where the page
    // sleeps when hidden.
    emscripten_set_main_loop(Frame, 0, 1);
}
#endif
