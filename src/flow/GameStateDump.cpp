/*
 * Writes a snapshot of the running game into a JSON object, going from the services to the
 * controller, its data and finally the store screens. FillGameState writes the service values and
 * static flags first, because they exist without a controller, and returns early when there is
 * none. FillStoreState comes last and has an early return of its own. A reader of the dump must
 * therefore expect whole groups of keys to be absent, not just empty.
 */
#include "flow/GameStateDump.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "field/IdlePlayer.h"
#include "field/PlayerCtr.h"
#include "field/PlayerSkins.h"
#include "engine/render/images/Resources.h"
#include "rewards/SkinCatalog.h"
#include "rewards/SkinStore.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/core/GameObject.h"
#include "widgets/SkinScrollView.h"
#include "widgets/SkinScrollViewGroup.h"
#include "engine/java/JavaBridge.h"
#include "services/GameServices.h"
#include "services/LoginManager.h"
#include "services/SharePlugin.h"
#include "services/Updater.h"

namespace {
// The looks owned, the store with its carousel, and the reward popup.
void FillStoreState(nlohmann::json& j, GameControll* ctr) {
    // Ids go in ascending order; with nothing owned the key still appears, as an empty array.
    nlohmann::json owned = nlohmann::json::array();
    for (int id = 0; id < SkinCatalog::kCount; ++id)
        if (SkinStore::IsOwned(id)) owned.push_back(id);
    j["ownedSkins"] = owned;
    // The look whose frames the player holds, found by its first idle frame.
    if (PlayerCtr* p = ctr->player; p && !p->idleAni1.empty())
        for (int id = 0; id < SkinCatalog::kCount; ++id) {
            // The look is recognised by comparing pictures, not by the id in use, so it shows what
            // the player really displays. With no match the key is left out; if two folders shared
            // a first picture, the higher id would win, as the loop does not stop.
            std::vector<SpritePtr> frames = Resources::LoadAll("Sprites/" + PlayerSkins::FolderName(id) + "/Idle1");
            if (!frames.empty() && frames.front()->image == p->idleAni1.front()->image)
                j["playerLook"] = PlayerSkins::FolderName(id);
        }
    SkinStore* store = ctr->skinStore();
    if (!store || !ctr->view) return;
    // "open" also takes the panel's parents into account. Buy counts as usable only when its
    // button is switched on itself, since a hidden button can keep its interactable flag.
    j["store"] = {{"open", store->panel->activeInHierarchy()},
                  {"centred", store->currentSkinIDOnClick},
                  {"buyInteractable", store->buySkinBtn->gameObject()->activeSelf() && store->buySkinBtn->interactable},
                  {"useInteractable", store->useSkinBtn->interactable}};
    if (SkinScrollView* sv = store->scrollView) {
        int index = sv->GetActiveLogicIndex();
        SkinScrollViewGroup* g = sv->GetCardItem(sv->m_SceneStart);
        // Cards sit in groups of four: logic index 6 gives group 1, item 2. Movement of either the
        // view or the group at m_SceneStart counts, so false means both have come to rest.
        j["carousel"] = {{"group", index / 4}, {"item", index % 4}, {"moving", sv->moving() || (g && g->moving())}};
    }
    GameView* view = ctr->view;
    bool skinPage = view->getSkinBG->activeSelf();
    auto* idle = view->getSkinIMG->gameObject()->GetComponent<IdlePlayer>();
    // The count is parsed back from the label, and text that does not begin with a number gives 0.
    // A skinId of 0 can mean either skin 0 or no IdlePlayer on the picture.
    j["popup"] = {{"open", view->getSthItemPanel->activeInHierarchy()},
                  {"page", std::string(skinPage ? "skin" : "cards")},
                  {"count", std::atoi(view->getItemsNumTxt->text.c_str())},
                  {"skinId", idle ? idle->skinID : 0}};
}
}  // namespace

void FillGameState(GameServices& services, nlohmann::json& j) {
    j["already1stLoad"] = GameControll::already1stLoad;
    j["needRestartStatic"] = GameControll::needRestartStatic;
    j["events"] = services.tracker().eventNames();
    j["msgBoxes"] = services.msgBox().DumpState();
    j["bridge"] = JavaBridge::Current().Name();
    SharePlugin* share = services.share();
    j["share"] = {{"processing", share && share->isProcessing}, {"saved", share ? share->lastSaved : ""}};
    // The two masked names are matched by their literal text, so they must stay equal to
    // SaveKey::OpenUid and SaveKey::Uid.
    nlohmann::json stored = nlohmann::json::object();
    // The visitor identity is the player's own: the dump says only whether
    // it is there.
    for (auto& [key, value] : services.app().settings().All())
        stored[key] = key == "open_uid" || key == "uid" ? std::string("(set)") : value;
    j["stored"] = stored;
    LoginManager* login = services.login();
    j["openUid"] = login && !login->m_openUid.empty();
    j["requests"] = services.requests().DumpState();
    Updater* updater = services.updater();
    j["updateOffer"] = Updater::ToString(updater ? updater->CurrentOffer() : Updater::Offer::none);

    GameControll* ctr = GameControll::Instance();
    if (!ctr) return;
    j["gameState"] = ToString(ctr->gameState);
    j["fsmState"] = ctr->mFsm ? ToString(ctr->mFsm->CurrentStateID()) : ToString(StateID::NullStateID);
    j["language"] = ToString(ctr->CurrentLanguage);
    j["cameraPosModfy"] = ctr->cameraPosModfy;
    j["cameraHalfHeight"] = ctr->gameCamear ? ctr->gameCamear->orthographicSize : 0.0f;
    j["reviveCard1Floor"] = ctr->pickups.reviveCard1Floor;
    j["reviveCard2Floor"] = ctr->pickups.reviveCard2Floor;
    j["bannerPause"] = ctr->bannerPause;
    j["backToBG"] = ctr->backToBG;
    // These are the working fields, while "stored" above holds the saved settings; the two differ
    // while a change has not been written.
    if (GameDataBase* data = ctr->data) {
        j["currentScore"] = data->currentScore;
        j["bestScore"] = data->bestScore;
        j["todayBestScore"] = data->todayBestScore;
        j["todayLastScore"] = data->todayLastScore;
        // This getter replaces a negative field by 0, so taking a dump can change the data.
        j["gold"] = data->PlayerHaveGoldCoin();
        j["musicOnID"] = data->musicOnID;
        j["effectOnID"] = data->effectOnID;
        j["isFirstIn"] = data->isFirstIn;
        j["skinOnUse"] = data->currentSkinIDOnUse;
        j["skinItemNum"] = data->skinItemNum;
        j["animalItemNum"] = data->animalItemNum;
    }
    FillStoreState(j, ctr);
}
