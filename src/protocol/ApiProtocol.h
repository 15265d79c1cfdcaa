#pragma once
#include <array>

// What the game and its API server agree on: the paths, the parameters every
// request carries, the answer's status codes and the development key pair.
namespace ApiProtocol {
inline constexpr const char* kLoginPath = "/whiskbot/api/login/visitor";
inline constexpr const char* kRankPath = "/whiskbot/api/auth/game/rank";
inline constexpr const char* kVersionPath = "/whiskbot/api/version/check";
inline constexpr const char* kRankPagePath = "/whiskbot_rank/index.html";

// The parameters of every request; app_sign signs all the others.
inline constexpr const char* kAppKey = "app_key";
inline constexpr const char* kAppSign = "app_sign";
inline constexpr const char* kAppTs = "app_ts";
inline constexpr const char* kChannel = "channel";
inline constexpr const char* kDeviceId = "device_id";
inline constexpr const char* kUp = "up";
inline constexpr std::array<const char*, 6> kCommonParams = {kAppKey, kAppSign, kAppTs, kChannel, kDeviceId, kUp};

// The "status" of an answer.
enum Status : int {
    kOk = 1000,
    kMalformed = 1001,
    kUnknownKey = 1002,
    kBadSign = 1003,
    kStale = 1004,
    kReplayed = 1005,
    kUnknownPlayer = 1006,
    kBadRankData = 1007,
    kServerError = 1500,
};

// The development key pair, used where no deployment config names another.
inline constexpr const char* kDevAppKey = "20240601";
inline constexpr const char* kDevAppSecret = "6f1c2b9e8d7a4f3091e5c6b7a8d9e0f1";
}  // namespace ApiProtocol
