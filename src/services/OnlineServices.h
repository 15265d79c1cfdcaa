#pragma once
#include <nlohmann/json_fwd.hpp>

// Starts the online services for a new app: reads their settings from the
// app's config, forgets the requests of any earlier app in this process and
// fetches LoginManager, then Updater (their creation starts the visitor login
// and the version check). Later calls in the same app only fetch the two.
void StartOnlineServices(const nlohmann::json& config);
