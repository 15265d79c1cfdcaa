/*
 * Loads the scene values from the app's config, hooks the game into the app and hands back the
 * scene builder.
 */
#include "GameEntry.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UiScript.h"
#include "flow/GameStateDump.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"

Scene::Builder SetUpGame(App& app) {
    std::vector<std::string> problems;
    SceneValues::Set(SceneValues::FromConfig(app.config(), &problems));
    // Problems in the config are logged but don't stop the start.
    for (const std::string& p : problems) Log::Error("config: " + p);
    InstallUiScriptHooks(app);
    app.scriptRoot = "GameView";
    app.fillState = FillGameState;
    return BuildGameScene;
}
