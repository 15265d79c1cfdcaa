/*
 * Runs one version request as a routine, keeps the parsed answer in updateResult and turns it into
 * a message box. CurrentOffer derives the offer from that stored answer, CheckUpdate queues a
 * mandatory box again, and the box's callback starts a download or opens a link. Until an answer
 * has been read completely, updateResult stays empty and there is no offer.
 */
#include "services/Updater.h"

#include "services/PackageInstaller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "protocol/ApiProtocol.h"
#include "services/ApiAnswer.h"
#include "services/ApiRequests.h"
#include "services/GameServices.h"
#include "services/GlobalData.h"
#include "services/SystemToolPlugin.h"
#include "services/WebLink.h"
#include "widgets/MsgBoxControl.h"

void Updater::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
    if (services_.settings().ServicesOn()) StartRoutine(this, VersionCheckRequest());
}

Routine Updater::VersionCheckRequest() {
    SystemToolPlugin& tool = services_.systemTool();
    HttpCallPtr call = services_.requests().Send(
        "version", "GET", services_.settings().CheckUpdateUrl(),
        {{"ver_name", tool.GetVersionName()}, {"ver_code", tool.GetVersionCode()}}, {}, true);
    co_await WaitForRequest{call};
    std::optional<ApiAnswer> read = ApiRequests::Answer(*call, "version");
    if (!read) co_return;
    ApiAnswer& answer = *read;
    UpdateResult r;
    answer.Read(answer.root(), "status", r.status);
    const nlohmann::json& data = answer.Object(answer.root(), "data");
    answer.Read(data, "update_flag", r.data.update_flag);
    answer.Read(data, "force_flag", r.data.force_flag);
    answer.Read(data, "title", r.data.title);
    answer.Read(data, "button_desc", r.data.button_desc);
    answer.Read(data, "ver_desc", r.data.ver_desc);
    answer.Read(data, "ver_link", r.data.ver_link);
    answer.Read(data, "up_type", r.data.up_type);
    // The fields go into the local r first and are published only if ok() holds after the reads,
    // so a bad answer never leaves updateResult half filled.
    if (!answer.ok()) co_return;
    updateResult = r;
    // With status kOk and update_flag true, force_flag 1 queues a mandatory box, while 0 or 2
    // queues an optional one.
    if (r.status == ApiProtocol::kOk && r.data.update_flag) QueueOffer(r.data.force_flag == 1);
}

// Precondition: updateResult holds a value. VersionCheckRequest sets it just before calling, and
// CheckUpdate gets here only after CurrentOffer found a mandatory offer.
void Updater::QueueOffer(bool force) const {
    const Content& c = updateResult->data;
    // This local alias lets the lambda capture the services alone; naming services_ inside it
    // would need this.
    GameServices& services = services_;
    // The content travels as a copy in the std::any, so the callback sees what was offered when
    // the box was queued. The time limit of 0 means no countdown.
    services.msgBox().Push(force ? enumMsgBoxType::enumMsgBox_Confirm : enumMsgBoxType::enumMsgBox_ConfirmCancel,
                           c.ver_desc,
                           [&services](bool bConfirmed, const std::any& userData) {
                               MsgCallBack(services, bConfirmed, userData);
                           },
                           c, 0, c.title, c.button_desc);
}

Updater::Offer Updater::CurrentOffer() const {
    if (!updateResult || updateResult->status != ApiProtocol::kOk || !updateResult->data.update_flag) return Offer::none;
    return updateResult->data.force_flag == 1 ? Offer::mandatory : Offer::optional;
}

const char* Updater::ToString(Offer offer) {
    switch (offer) {
        case Offer::optional: return "optional";
        case Offer::mandatory: return "mandatory";
        default: return "none";
    }
}

bool Updater::CheckUpdate() {
    // An optional offer is not queued again here; its box comes from the version answer alone.
    if (CurrentOffer() != Offer::mandatory) return false;
    QueueOffer(true);
    return true;
}

void Updater::MsgCallBack(GameServices& services, bool bConfirmed, const std::any& userData) {
    if (!bConfirmed) return;
    // The pointer form of any_cast gives nullptr for another type instead of throwing.
    const auto* content = std::any_cast<Content>(&userData);
    if (!content) return;
    // Checked ahead of both branches because the apk download does not pass through WebLink::Open,
    // which has its own check.
    if (!WebLink::IsWebLink(content->ver_link)) {
        WebLink::LogRefused(content->ver_link);
        return;
    }
    if (content->up_type == "apk") {
        services.systemTool().downLoadApk(services.app().dataDir(), content->ver_link);
    } else {
        WebLink::Open(services.app().platform(), content->ver_link);
    }
}

void Updater::InstallAPK(const std::string& path) { PackageInstaller::InstallAPK(path); }

void Updater::OnTextMessage(std::string_view method, const std::string& arg) {
    if (method == "InstallAPK") InstallAPK(arg);
}
