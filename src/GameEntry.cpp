#include "GameEntry.h"

#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "engine/core/Log.h"
#include "engine/java/JavaBridge.h"
#include "engine/platform/UiScript.h"
#include "flow/GameStateDump.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"
#include "services/DesktopPlugins.h"

AppInfo GameInfo() {
    AppInfo info;
    info.command = "whiskbot";
    info.name = "Whiskbot";
    info.dataFolder = "whiskbot";
    info.scriptRoot = "GameView";
    info.title = "Whiskbot";
    info.switches = {AutoPlayer::kSwitch};
    return info;
}

Scene::Builder SetUpGame(App& app) {
    std::vector<std::string> problems;
    SceneValues::Set(SceneValues::FromConfig(app.config(), &problems));
    for (const std::string& p : problems) Log::Error("config: " + p);
    InstallUiScriptHooks(app);
    DesktopPlugins::Use(JavaBridge::Current());
    app.scriptRoot = GameInfo().scriptRoot;
    app.fillState = FillGameState;
    return BuildGameScene;
}
