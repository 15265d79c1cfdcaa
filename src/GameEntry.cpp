/*
 * Describes the game to the engine and connects the two. SetUpGame loads the scene values from the
 * config first, then sets the hooks on app, and leaves the scene itself to the builder it returns.
 */
#include "GameEntry.h"

#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/UiScript.h"
#include "flow/GameStateDump.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"
#include "services/GameServices.h"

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

Scene::Builder SetUpGame(App& app, GameServices& services) {
    std::vector<std::string> problems;
    SceneValues::Set(SceneValues::FromConfig(app.config(), &problems));
    // Config problems are only logged; setup goes on.
    for (const std::string& p : problems) Log::Error("config: " + p);
    InstallUiScriptHooks(app);
    app.scriptRoot = GameInfo().scriptRoot;
    // This hook and the builder below hold services by reference and use it on later calls.
    app.fillState = [&services](nlohmann::json& j) { FillGameState(services, j); };
    return [&services](Scene& scene) { BuildGameScene(scene, services); };
}
