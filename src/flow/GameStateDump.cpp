#include "flow/GameStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "engine/java/JavaBridge.h"
#include "services/SharePlugin.h"
#include "services/TrackEventPlugin.h"
#include "widgets/MsgBoxControl.h"

void FillGameState(nlohmann::json& j) {
    j["already1stLoad"] = GameControll::already1stLoad;
    j["needRestartStatic"] = GameControll::needRestartStatic;
    j["events"] = TrackEventPlugin::EventNames();
    j["msgBoxes"] = MsgBoxControl::Instance().DumpState();
    j["bridge"] = JavaBridge::Current().Name();
    SharePlugin* share = SharePlugin::Existing();
    j["share"] = {{"processing", share && share->isProcessing}, {"saved", share ? share->lastSaved : ""}};
    nlohmann::json stored = nlohmann::json::object();
    if (App* app = App::Current())
        for (auto& [key, value] : app->settings().All()) stored[key] = value;
    j["stored"] = stored;

    GameControll* ctr = GameControll::Instance();
    if (!ctr) return;
    j["gameState"] = ToString(ctr->gameState);
    j["fsmState"] = ctr->mFsm ? ToString(ctr->mFsm->CurrentStateID()) : ToString(StateID::NullStateID);
    j["language"] = ToString(ctr->CurrentLanguage);
    j["cameraPosModfy"] = ctr->cameraPosModfy;
    j["cameraHalfHeight"] = ctr->gameCamear ? ctr->gameCamear->orthographicSize : 0.0f;
    j["reviveCard1Floor"] = ctr->reviveCard1Floor;
    j["reviveCard2Floor"] = ctr->reviveCard2Floor;
    j["bannerPause"] = ctr->bannerPause;
    j["backToBG"] = ctr->backToBG;
    if (GameDataBase* data = ctr->data) {
        j["currentScore"] = data->currentScore;
        j["bestScore"] = data->bestScore;
        j["todayBestScore"] = data->todayBestScore;
        j["todayLastScore"] = data->todayLastScore;
        j["gold"] = data->PlayerHaveGoldCoin();
        j["musicOnID"] = data->musicOnID;
        j["effectOnID"] = data->effectOnID;
        j["isFirstIn"] = data->isFirstIn;
    }
}
