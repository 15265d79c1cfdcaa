#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ServerClock.h"
#include "RankView.h"
#include "Storage.h"

// The API's rules over the storage: identities, what a rank upload may hold,
// how long signatures are remembered, what the rank page shows. The HTTP
// handlers parse requests and answer with what this returns.
class GameApi {
public:
    enum class Result { ok, replayed, unknownPlayer, badRankData, failed };
    struct Identity {
        std::string openUid, uid;
    };
    struct RankData {
        int64_t start_time = 0, end_time = 0, score = 0;
    };

    // Runs a task elsewhere, so that a caller that must not block does not.
    using Defer = std::function<void(std::function<void()>)>;

    // defer: where the pruning of old signatures runs (here when empty).
    GameApi(store::Storage& storage, ServerClock& clock, Defer defer = {})
        : storage_(storage), clock_(clock), defer_(std::move(defer)) {}

    Result Login(const std::string& sign, const std::string& deviceId, const std::string& channel, Identity& out);
    // why: the reason of a badRankData.
    Result Upload(const std::string& sign, const std::string& openUid, const RankData& data, std::string& why);
    // The same without waiting: done gets the result and the reason of a
    // badRankData, on the storage's thread or at once on this one.
    void UploadThen(const std::string& sign, const std::string& openUid, const RankData& data,
                    std::function<void(Result, const std::string& why)> done);
    // A request that changes nothing but its signature (the version check).
    Result See(const std::string& sign);
    // The page for openUid (empty: nobody's own place); nullopt on a store failure.
    std::optional<RankView> Page(const std::string& openUid);

    ServerClock& clock() { return clock_; }

    // A signature passes the clock check for 20 minutes at most (app_ts within
    // 10 minutes either side), so that is how long it is remembered.
    static constexpr int64_t kSignMemoryMicros = 20LL * 60 * 1'000'000;
    static constexpr int64_t kPruneEveryMicros = 60LL * 1'000'000;
    static constexpr int kTopRows = 100;
    static constexpr int kNeighbours = 2;

private:
    store::Stamp StampOf(const std::string& sign);
    static Result From(store::Outcome outcome);
    // Empty when the data may be recorded; else why not.
    static std::string Flaw(const RankData& data);

    store::Storage& storage_;
    ServerClock& clock_;
    Defer defer_;
    std::atomic<int64_t> lastPrune_{0};
};

// 2 * bytes random bytes as lowercase hex, from the system's CSPRNG.
std::optional<std::string> RandomHex(size_t bytes);
