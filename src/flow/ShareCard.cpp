// The share card: its routine, its QR code and its back key.
#include "flow/ShareCard.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "services/GameServices.h"
#include "engine/render/images/QrCode.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/GameWords.h"
#include "services/LoginManager.h"
#include "services/SharePlugin.h"

namespace {
// The address the card's QR code carries: the configured "shareUrl", else
// this player's rank page (while the services are on).
std::string ShareUrl(const GameServices& services) {
    const GlobalData& settings = services.settings();
    if (services.app().config().contains("shareUrl")) return settings.ShareUrl();
    if (settings.ServicesOn())
        if (LoginManager* login = services.login()) return login->RankPageUrl();
    return settings.ShareUrl();
}
}  // namespace

Routine ShareCard::ShareRoutine() {
    GameView* view = ctr_.view;
    ShowShareCode();
    view->erweima->SetActive(true);
    view->shareBG->gameObject()->SetActive(true);
    view->shareScore->text = std::to_string(ctr_.data->currentScore);
    // The card shows the look the player climbed in.
    if (GameObject* player = view->shareBG->gameObject()->FindChild("Player"))
        if (auto* image = player->GetComponent<UiImage>()) {
            const std::string still = "Sprites/Skins/" + std::to_string(ctr_.data->currentSkinIDOnUse);
            if (Assets::Exists(still)) image->sprite = Resources::LoadSprite(still);
        }
    co_await WaitForSeconds{0.1};
    GameServices* services = ctr_.services;
    SharePlugin* share = services ? services->share() : nullptr;
    if (share) {
        // The plugin outlives this controller: the language is asked of
        // whichever one is current, and the box goes to the services' queue.
        share->onSaved = [services](const std::string& path) {
            GameControll* ctr = GameControll::Instance();
            bool cn = ctr && ctr->CurrentIsCN();
            services->msgBox().Push(enumMsgBoxType::enumMsgBox_Confirm, PictureSavedWords(cn, path), nullptr, {},
                                    0, words::kShareTitle.In(cn), words::kOk.In(cn));
        };
        share->ShareBtnPress(view->closeShareBG);
    }
    co_await WaitForSeconds{0.5};
    view->erweima->SetActive(false);
}

void ShareCard::ShowShareCode() {
    GameView* view = ctr_.view;
    if (!ctr_.services) return;
    std::string url = ShareUrl(*ctr_.services);
    if (url == shareCodeUrl) return;
    auto* image = view->erweima->GetComponent<UiImage>();
    auto* rect = view->erweima->GetComponent<RectTransform>();
    auto code = std::make_shared<Image>();
    if (!image || !rect || !QrCode::Render(url, int(rect->sizeDelta.x), *code)) {
        Log::Error("share: no QR code for " + url);
        return;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->image = code;
    sprite->name = code->name;
    image->sprite = sprite;
    // Whole pixels a module: drawn at its own size, the code stays sharp.
    image->SetNativeSize();
    shareCodeUrl = url;
}

void ShareCard::CloseShareCardOnBack() {
    GameView* view = ctr_.view;
    GameObject* card = view && view->shareBG ? view->shareBG->gameObject() : nullptr;
    if (card && card->activeSelf() && Input::BackPressed()) card->SetActive(false);
}
