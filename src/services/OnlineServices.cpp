#include "services/OnlineServices.h"

#include <nlohmann/json.hpp>

#include "services/ApiRequests.h"
#include "services/GlobalData.h"
#include "services/LoginManager.h"
#include "services/Updater.h"

void StartOnlineServices(const nlohmann::json& config) {
    // The two singletons survive scene loads: while they live, this app has
    // started its services already.
    if (!LoginManager::Existing()) {
        GlobalData::Load(config);
        ApiRequests::Clear();
    }
    LoginManager::Instance();
    Updater::Instance();
}
