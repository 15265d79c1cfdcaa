#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "widgets/SingletonBaseMono.h"

class GameServices;

// The player's visitor identity at the API: asked for on the first start,
// kept in the stored settings for good; with it every new best is uploaded
// and the rank page opened. The game's services create it at the first
// scene's start; it survives scene loads.
class LoginManager : public Component, public SingletonBaseMono<LoginManager> {
public:
    static constexpr std::string_view kObjectName = "LoginManager";

    explicit LoginManager(GameServices& services) : services_(services) {}

    struct Data {
        std::string open_uid;
        std::string uid;
    };
    struct LoginResult {
        int32_t status = 0;
        Data data;
    };
    struct RankData {
        int64_t start_time = 0;
        int64_t end_time = 0;
        int32_t score = 0;
    };

    void Awake() override;
    void Start() override;

    void StartLogin();
    void UpLoadRank(RankData data);
    void ShowGameRank();
    // This player's place on the rank page, in the interface language.
    std::string RankPageUrl() const;
    float GetScale();

    // The compact JSON body of an upload: {"start_time":S,"end_time":E,"score":N}.
    static std::string RankBody(const RankData& data);

    std::string m_openUid;
    std::string m_uid;
    float m_fScaleCached = 0;

private:
    GameServices& services_;
    Routine VisitorLoginRequest();
    Routine UpLoadRankRequest(RankData data);
};
