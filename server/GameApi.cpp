/*
 * Turns each request into calls on the storage and maps the outcomes back to API results. Login,
 * uploads and the version check pass through StampOf, which pairs the signature with one clock
 * reading and now and then starts the pruning of old ones. Uploads are checked by Flaw before the
 * storage sees them, while Page only reads and takes no stamp.
 */
#include "GameApi.h"

#include <openssl/rand.h>

#include <vector>

#include "protocol/Hex.h"

std::optional<std::string> RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), int(buf.size())) != 1) return std::nullopt;
    return Hex::Lower(buf.data(), buf.size());
}

GameApi::Result GameApi::From(store::Outcome outcome) {
    switch (outcome) {
        case store::Outcome::ok: return Result::ok;
        case store::Outcome::replayed: return Result::replayed;
        case store::Outcome::unknownPlayer: return Result::unknownPlayer;
        case store::Outcome::failed: break;
    }
    return Result::failed;
}

// Takes the time once per request and forgets old signatures about once a
// minute (one request of many does it).
store::Stamp GameApi::StampOf(const std::string& sign) {
    int64_t now = clock_.NowMicros();
    int64_t last = lastPrune_.load();
    // Of several threads that read the same old time, the exchange lets one through, so a pruning
    // starts once. lastPrune_ begins at 0, so the first request prunes too.
    if (now - last >= kPruneEveryMicros && lastPrune_.compare_exchange_strong(last, now)) {
        // With now at 1,500 s the cut is at 300 s, 20 minutes back. The result of Forget is
        // dropped: rows left by a failed pruning fall to the next one.
        auto prune = [this, before = now - kSignMemoryMicros] { storage_.Forget(before); };
        if (defer_)
            defer_(prune);
        else
            prune();
    }
    return {sign, now};
}

GameApi::Result GameApi::Login(const std::string& sign, const std::string& deviceId, const std::string& channel,
                               Identity& out) {
    // 32 and 16 hex digits. Both are made before the stamp, so a failure here leaves the signature
    // unrecorded.
    std::optional<std::string> openUid = RandomHex(16), uid = RandomHex(8);
    if (!openUid || !uid) return Result::failed;
    Result r = From(storage_.Create(StampOf(sign), {*openUid, *uid, deviceId, channel}));
    if (r == Result::ok) out = {*openUid, *uid};
    return r;
}

std::string GameApi::Flaw(const RankData& data) {
    if (data.score < 0) return "score below 0";
    if (data.start_time > data.end_time) return "start_time after end_time";
    return "";
}

GameApi::Result GameApi::Upload(const std::string& sign, const std::string& openUid, const RankData& data,
                                std::string& why) {
    why = Flaw(data);
    // Returns before StampOf, so refused data leaves no signature behind.
    if (!why.empty()) return Result::badRankData;
    return From(storage_.RecordUpload(StampOf(sign), openUid, data.score));
}

void GameApi::UploadThen(const std::string& sign, const std::string& openUid, const RankData& data,
                         std::function<void(Result, const std::string& why)> done) {
    if (std::string why = Flaw(data); !why.empty()) return done(Result::badRankData, why);
    storage_.RecordUploadThen(StampOf(sign), openUid, data.score,
                              [done = std::move(done)](store::Outcome o) { done(From(o), ""); });
}

GameApi::Result GameApi::See(const std::string& sign) { return From(storage_.See(StampOf(sign))); }

std::optional<RankView> GameApi::Page(const std::string& openUid) {
    RankView view;
    std::optional<std::vector<store::RankRow>> top = storage_.Top(kTopRows);
    if (!top) return std::nullopt;
    view.top = std::move(*top);
    if (openUid.empty()) return view;
    std::optional<store::Place> own = storage_.PlaceOf(openUid);
    if (!own) return std::nullopt;
    view.own = *own;
    // Place 0 means no rank: there are no neighbours to look up, but the view still carries own.
    if (own->place == 0) return view;
    std::optional<store::Neighbours> around = storage_.Around(*own, kNeighbours, kNeighbours);
    if (!around) return std::nullopt;
    view.above = std::move(around->above);
    view.below = std::move(around->below);
    return view;
}
