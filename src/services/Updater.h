#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "widgets/SingletonBaseMono.h"

// Asks the API once per run whether a newer version exists and offers it in
// a message box; a mandatory one also keeps the start screen shut. Created on
// first fetch, it survives scene loads.
class Updater : public Component, public SingletonBaseMono<Updater> {
public:
    static constexpr std::string_view kObjectName = "Updater";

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

    std::optional<UpdateResult> updateResult;

private:
    Routine VersionCheckRequest();
    void QueueOffer(bool force) const;
    static void MsgCallBack(bool bConfirmed, const std::any& userData);
};
