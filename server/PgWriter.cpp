#include "PgWriter.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string_view>


using store::Outcome;

namespace {
// The same SQL subset as the rest of the storage (see PgStorage.cpp).
const std::vector<PgConn::Statement> kUploadStatements = {
    // The signature counts only for a known player; prev_best takes the best
    // as it was under the row's lock, and the two score counts (in shard $5)
    // move by one.
    {"upload",
     "WITH known AS (SELECT open_uid FROM players WHERE open_uid = $3),"
     " s AS (INSERT INTO seen_signs (sign, at) SELECT $1::text, $2::bigint FROM known"
     "       ON CONFLICT (sign) DO NOTHING RETURNING sign),"
     " u AS (UPDATE players SET prev_best = best, uploads = uploads + 1,"
     "       best_at = CASE WHEN best IS NULL OR $4::bigint > best THEN $2::bigint ELSE best_at END,"
     "       best = CASE WHEN best IS NULL OR $4::bigint > best THEN $4::bigint ELSE best END"
     "       WHERE open_uid = $3 AND EXISTS (SELECT 1 FROM s) RETURNING prev_best, best),"
     " c AS (INSERT INTO score_tallies (score, shard, players)"
     "       SELECT prev_best, $5::int, -1 FROM u WHERE prev_best IS NOT NULL AND prev_best <> best"
     "       UNION ALL SELECT best, $5::int, 1 FROM u WHERE prev_best IS NULL OR prev_best <> best"
     "       ON CONFLICT (score, shard) DO UPDATE SET players = score_tallies.players + excluded.players"
     "       RETURNING 1)"
     " SELECT (SELECT COUNT(*) FROM known), (SELECT COUNT(*) FROM s), (SELECT COUNT(*) FROM c)"},
    // Many uploads as "upload", no two of one player or signature: per
    // upload (in order) whether the player is known and whether the
    // signature is new. The score counts of the whole statement move
    // together in score order. The ANY filters let the players' key find
    // the rows at any table size.
    {"upload_many",
     "WITH v AS (SELECT * FROM unnest($1::text[], $2::bigint[], $3::text[], $4::bigint[]) WITH ORDINALITY"
     "           AS t (sign, at, open_uid, score, i)),"
     " known AS (SELECT v.* FROM v JOIN players p ON p.open_uid = v.open_uid WHERE p.open_uid = ANY ($3::text[])),"
     " s AS (INSERT INTO seen_signs (sign, at) SELECT sign, at FROM known"
     "       ON CONFLICT (sign) DO NOTHING RETURNING sign),"
     " u AS (UPDATE players p SET prev_best = p.best, uploads = p.uploads + 1,"
     "       best_at = CASE WHEN p.best IS NULL OR k.score > p.best THEN k.at ELSE p.best_at END,"
     "       best = CASE WHEN p.best IS NULL OR k.score > p.best THEN k.score ELSE p.best END"
     "       FROM known k JOIN s ON s.sign = k.sign"
     "       WHERE p.open_uid = k.open_uid AND p.open_uid = ANY ($3::text[]) RETURNING p.prev_best, p.best),"
     " m AS (SELECT prev_best AS score, -1 AS moved FROM u WHERE prev_best <> best"
     "       UNION ALL SELECT best, 1 FROM u WHERE prev_best IS NULL OR prev_best <> best),"
     " c AS (INSERT INTO score_tallies (score, shard, players)"
     "       SELECT score, $5::int, SUM(moved) FROM m GROUP BY score HAVING SUM(moved) <> 0 ORDER BY score"
     "       ON CONFLICT (score, shard) DO UPDATE SET players = score_tallies.players + excluded.players)"
     " SELECT (k.i IS NOT NULL)::int, (s.sign IS NOT NULL)::int"
     " FROM v LEFT JOIN known k ON k.i = v.i LEFT JOIN s ON s.sign = k.sign ORDER BY v.i"},
};

std::string N(int64_t v) { return std::to_string(v); }

Outcome Of(const PgConn::Result& r) {
    if (r.Int(0, 0) == 0) return Outcome::unknownPlayer;
    return r.Int(0, 1) == 1 ? Outcome::ok : Outcome::replayed;
}

}  // namespace

const std::vector<PgConn::Statement>& PgWriter::Statements() { return kUploadStatements; }

Outcome PgWriter::UploadAlone(PgConn& conn, const store::Stamp& stamp, const std::string& openUid, int64_t score,
                              int shard) {
    PgConn::Result r = conn.Run("upload", {stamp.sign, N(stamp.at), openUid, N(score), N(shard)});
    if (!r.ok() || r.rows() != 1) return Outcome::failed;
    return Of(r);
}

bool PgWriter::Open(const std::string& address, const std::vector<PgConn::Statement>& statements,
                    const std::vector<std::string>& settings, int lanes, std::string& why) {
    const int first = int(std::random_device{}() % kShards);
    for (int i = 0; i < lanes; ++i) {
        lanes_.push_back(std::make_unique<Lane>());
        lanes_.back()->shard = (first + i * kShards / lanes) % kShards;
        lanes_.back()->least = i == 0 ? 1 : kLeastForMore;
        if (!lanes_.back()->conn.Open(address, statements, why, settings)) return false;
    }
    for (auto& lane : lanes_) lane->thread = std::thread([this, l = lane.get()] { Loop(*l); });
    return true;
}

PgWriter::~PgWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (auto& lane : lanes_) lane->work.notify_all();
    for (auto& lane : lanes_)
        if (lane->thread.joinable()) lane->thread.join();
}

Outcome PgWriter::Upload(const store::Stamp& stamp, const std::string& openUid, int64_t score) {
    Outcome outcome = Outcome::failed;
    Completion done;
    UploadThen(stamp, openUid, score, [&](Outcome o) {
        outcome = o;
        done.Signal();
    });
    done.Wait();
    return outcome;
}

void PgWriter::UploadThen(store::Stamp stamp, std::string openUid, int64_t score,
                          std::function<void(Outcome)> done) {
    size_t waiting = 0;
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back({std::move(stamp), std::move(openUid), score, std::move(done)});
            waiting = queue_.size();
        }
    }
    if (waiting == 0) return done(Outcome::failed);
    // A lane that is busy is not waiting and costs nothing to notify.
    for (auto& lane : lanes_)
        if (waiting >= lane->least) lane->work.notify_one();
}

void PgWriter::Loop(Lane& lane) {
    std::vector<Job> batch;
    auto planned = std::chrono::steady_clock::now();
    for (;;) {
        if (!TakeBatch(mutex_, lane.work, queue_, stopping_, kMaxBatch, batch, lane.least)) return;
        lane.shard = (lane.shard + 1) % kShards;
        if (batch.size() == 1 || !Together(lane, batch))
            for (Job& j : batch) j.outcome = UploadAlone(lane.conn, j.stamp, j.openUid, j.score, lane.shard);
        for (Job& j : batch) j.done(j.outcome);
        batch.clear();  // what the answers hold (their connections) goes now, not with the next batch
        // A plan is kept from a statement's first runs; the players' table
        // may have grown many times since.
        if (auto now = std::chrono::steady_clock::now(); now - planned >= kReplanEvery) {
            std::string why;
            lane.conn.Replan(why);
            planned = now;
        }
    }
}

// Splits the batch into rounds, in order, with no player or signature twice
// in one round: a job goes in the round after the last one holding its
// player or its signature.
std::vector<std::vector<size_t>> PgWriter::Rounds(const std::vector<Job>& batch) {
    std::vector<std::vector<size_t>> rounds;
    std::map<std::string_view, size_t> players, signs;
    for (size_t i = 0; i < batch.size(); ++i) {
        size_t r = 0;
        for (auto [seen, key] : {std::pair{&players, std::string_view(batch[i].openUid)},
                                 std::pair{&signs, std::string_view(batch[i].stamp.sign)}})
            if (auto it = seen->find(key); it != seen->end()) r = std::max(r, it->second + 1);
        players[batch[i].openUid] = r;
        signs[batch[i].stamp.sign] = r;
        if (r == rounds.size()) rounds.emplace_back();
        rounds[r].push_back(i);
    }
    return rounds;
}

bool PgWriter::Together(Lane& lane, std::vector<Job>& batch) {
    const std::vector<std::vector<size_t>> rounds = Rounds(batch);
    std::vector<PgConn::Call> calls{{"BEGIN", {}, false}};
    for (const std::vector<size_t>& round : rounds) {
        std::vector<std::string> signs, ats, players, scores;
        for (size_t i : round) {
            signs.push_back(batch[i].stamp.sign);
            ats.push_back(N(batch[i].stamp.at));
            players.push_back(batch[i].openUid);
            scores.push_back(N(batch[i].score));
        }
        calls.push_back({"upload_many", {PgConn::ArrayOf(signs), PgConn::ArrayOf(ats), PgConn::ArrayOf(players),
                                         PgConn::ArrayOf(scores), N(lane.shard)}});
    }
    calls.push_back({"COMMIT", {}, false});
    std::vector<PgConn::Result> rows = lane.conn.Pipeline(calls);
    const PgConn::Result& commit = rows.back();
    if (commit.skipped()) {
        // A statement failed, so the database ran nothing after it.
        lane.conn.Pipeline({{"ROLLBACK", {}, false}});
        return false;
    }
    // Committed, or the commit's answer was lost and it may have: either
    // way never run again; what is not known stays failed.
    if (!commit.ok()) return true;
    for (size_t k = 0; k < rounds.size(); ++k) {
        const PgConn::Result& r = rows[k + 1];
        if (!r.ok() || r.rows() != int(rounds[k].size())) continue;
        for (int row = 0; row < r.rows(); ++row)
            batch[rounds[k][size_t(row)]].outcome =
                r.Int(row, 0) == 0 ? Outcome::unknownPlayer : r.Int(row, 1) == 1 ? Outcome::ok : Outcome::replayed;
    }
    return true;
}
