#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "widgets/SingletonBaseMono.h"

class GameServices;

// Asks the API once per run whether a newer version exists and offers it in
// a message box; a mandatory one also keeps the start screen shut. The
// game's services create it at the first scene's start; it survives scene
// loads.
class Updater : public Component, public SingletonBaseMono<Updater> {
public:
    static constexpr std::string_view kObjectName = "Updater";

    explicit Updater(GameServices& services) : services_(services) {}

    struct Content {
        bool update_flag = false;
        int32_t force_flag = 0;
        std::string title;
        std::string button_desc;
        std::string ver_desc;
        std::string ver_link;
        std::string up_type;
    };
    struct UpdateResult {
        int32_t status = 0;
        Content data;
    };
    enum class Offer { none, optional, mandatory };

    void Awake() override;

    // True when a mandatory update is pending; it then queues its box again.
    bool CheckUpdate();
    Offer CurrentOffer() const;
    static const char* ToString(Offer offer);

    // Hands a downloaded package to the system installer. The Android side
    // sends "InstallAPK" with the file's path to this object when the
    // download has finished.
    void InstallAPK(const std::string& path);
    void OnTextMessage(std::string_view method, const std::string& arg) override;

    std::optional<UpdateResult> updateResult;

    // The answer to an offer's box. It reaches only the services, which own
    // the queue: the box may be answered after this component is gone.
    static void MsgCallBack(GameServices& services, bool bConfirmed, const std::any& userData);

private:
    GameServices& services_;
    Routine VersionCheckRequest();
    void QueueOffer(bool force) const;
};
