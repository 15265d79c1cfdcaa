#include "PgWriter.h"

#include <algorithm>
#include <map>
#include <random>
#include <string_view>

#include "TakeBatch.h"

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
    // Many uploads as "upload" without the score counts, no two of one
    // player or signature: per upload (in order) whether the player is
    // known, whether the signature is new, and the best before and after,
    // for the batch to move the counts at its end.
    {"upload_many",
     "WITH v AS (SELECT * FROM unnest($1::text[], $2::bigint[], $3::text[], $4::bigint[]) WITH ORDINALITY"
     "           AS t (sign, at, open_uid, score, i)),"
     " known AS (SELECT v.* FROM v JOIN players p ON p.open_uid = v.open_uid),"
     " s AS (INSERT INTO seen_signs (sign, at) SELECT sign, at FROM known"
     "       ON CONFLICT (sign) DO NOTHING RETURNING sign),"
     " u AS (UPDATE players p SET prev_best = p.best, uploads = p.uploads + 1,"
     "       best_at = CASE WHEN p.best IS NULL OR k.score > p.best THEN k.at ELSE p.best_at END,"
     "       best = CASE WHEN p.best IS NULL OR k.score > p.best THEN k.score ELSE p.best END"
     "       FROM known k JOIN s ON s.sign = k.sign WHERE p.open_uid = k.open_uid RETURNING k.i, p.prev_best, p.best)"
     " SELECT (k.i IS NOT NULL)::int, (s.sign IS NOT NULL)::int, u.prev_best, u.best"
     " FROM v LEFT JOIN known k ON k.i = v.i LEFT JOIN s ON s.sign = k.sign LEFT JOIN u ON u.i = v.i ORDER BY v.i"},
    {"move_counts",
     "INSERT INTO score_tallies (score, shard, players)"
     " SELECT score, $3::int, moved FROM unnest($1::bigint[], $2::bigint[]) AS t (score, moved) ORDER BY score"
     " ON CONFLICT (score, shard) DO UPDATE SET players = score_tallies.players + excluded.players"},
};

std::string N(int64_t v) { return std::to_string(v); }

Outcome Of(const PgConn::Result& r) {
    if (r.Int(0, 0) == 0) return Outcome::unknownPlayer;
    return r.Int(0, 1) == 1 ? Outcome::ok : Outcome::replayed;
}

std::string ArrayOf(const std::map<int64_t, int64_t>& moves, bool keys) {
    std::string out = "{";
    for (const auto& [score, moved] : moves) {
        if (out.size() > 1) out += ',';
        out += N(keys ? score : moved);
    }
    return out + "}";
}
}  // namespace

const std::vector<PgConn::Statement>& PgWriter::Statements() { return kUploadStatements; }

Outcome PgWriter::UploadAlone(PgConn& conn, const store::Stamp& stamp, const std::string& openUid, int64_t score,
                              int shard) {
    PgConn::Result r = conn.Run("upload", {stamp.sign, N(stamp.at), openUid, N(score), N(shard)});
    if (!r.ok() || r.rows() != 1) return Outcome::failed;
    return Of(r);
}

bool PgWriter::Open(const std::string& address, const std::vector<PgConn::Statement>& statements, std::string& why) {
    const int first = int(std::random_device{}() % kShards);
    for (int i = 0; i < kLanes; ++i) {
        lanes_.push_back(std::make_unique<Lane>());
        lanes_.back()->shard = (first + i * kShards / kLanes) % kShards;
        if (!lanes_.back()->conn.Open(address, statements, why)) return false;
    }
    for (auto& lane : lanes_) lane->thread = std::thread([this, l = lane.get()] { Loop(*l); });
    return true;
}

PgWriter::~PgWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (auto& lane : lanes_)
        if (lane->thread.joinable()) lane->thread.join();
}

Outcome PgWriter::Upload(const store::Stamp& stamp, const std::string& openUid, int64_t score) {
    Job job{&stamp, &openUid, score};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&job);
    }
    work_.notify_one();
    job.done.acquire();
    return job.outcome;
}

void PgWriter::Loop(Lane& lane) {
    std::vector<Job*> batch;
    for (;;) {
        if (!TakeBatch(mutex_, work_, queue_, stopping_, kMaxBatch, batch)) return;
        lane.shard = (lane.shard + 1) % kShards;
        if (batch.size() == 1 || !Together(lane, batch))
            for (Job* j : batch) j->outcome = UploadAlone(lane.conn, *j->stamp, *j->openUid, j->score, lane.shard);
        for (Job* j : batch) j->done.release();
    }
}

// Splits the batch into rounds, in order, with no player or signature twice
// in one round: a job goes in the round after the last one holding its
// player or its signature.
std::vector<std::vector<size_t>> PgWriter::Rounds(const std::vector<Job*>& batch) {
    std::vector<std::vector<size_t>> rounds;
    std::map<std::string_view, size_t> players, signs;
    for (size_t i = 0; i < batch.size(); ++i) {
        size_t r = 0;
        for (auto [seen, key] : {std::pair{&players, std::string_view(*batch[i]->openUid)},
                                 std::pair{&signs, std::string_view(batch[i]->stamp->sign)}})
            if (auto it = seen->find(key); it != seen->end()) r = std::max(r, it->second + 1);
        players[*batch[i]->openUid] = r;
        signs[batch[i]->stamp->sign] = r;
        if (r == rounds.size()) rounds.emplace_back();
        rounds[r].push_back(i);
    }
    return rounds;
}

bool PgWriter::Together(Lane& lane, std::vector<Job*>& batch) {
    const std::vector<std::vector<size_t>> rounds = Rounds(batch);
    std::vector<PgConn::Call> calls{{"BEGIN", {}, false}};
    for (const std::vector<size_t>& round : rounds) {
        std::vector<std::string> signs, ats, players, scores;
        for (size_t i : round) {
            signs.push_back(batch[i]->stamp->sign);
            ats.push_back(N(batch[i]->stamp->at));
            players.push_back(*batch[i]->openUid);
            scores.push_back(N(batch[i]->score));
        }
        calls.push_back({"upload_many", {PgConn::ArrayOf(signs), PgConn::ArrayOf(ats), PgConn::ArrayOf(players),
                                         PgConn::ArrayOf(scores)}});
    }
    std::vector<PgConn::Result> rows = lane.conn.Pipeline(calls);
    std::map<int64_t, int64_t> moves;
    std::vector<Outcome> outcomes(batch.size(), Outcome::failed);
    bool ran = rows.size() == calls.size() && rows[0].ok();
    for (size_t k = 0; ran && k < rounds.size(); ++k) {
        const PgConn::Result& r = rows[k + 1];
        ran = r.ok() && r.rows() == int(rounds[k].size());
        for (int row = 0; ran && row < r.rows(); ++row) {
            outcomes[rounds[k][size_t(row)]] =
                r.Int(row, 0) == 0 ? Outcome::unknownPlayer : r.Int(row, 1) == 1 ? Outcome::ok : Outcome::replayed;
            if (r.Null(row, 3)) continue;
            const int64_t best = r.Int(row, 3);
            const bool had = !r.Null(row, 2);
            if (had && r.Int(row, 2) == best) continue;
            if (had) --moves[r.Int(row, 2)];
            ++moves[best];
        }
    }
    std::erase_if(moves, [](const auto& m) { return m.second == 0; });
    std::vector<PgConn::Call> end;
    if (ran && !moves.empty()) end.push_back({"move_counts", {ArrayOf(moves, true), ArrayOf(moves, false), N(lane.shard)}});
    end.push_back({ran ? "COMMIT" : "ROLLBACK", {}, false});
    std::vector<PgConn::Result> done = lane.conn.Pipeline(end);
    const bool committed = ran && std::all_of(done.begin(), done.end(), [](const PgConn::Result& r) { return r.ok(); });
    if (ran && !done.back().ok() && !done.back().skipped()) {
        // The commit was tried and did not answer that it committed (the
        // connection broke): it may have, so the uploads are not run again
        // (they stay failed).
        return true;
    }
    if (!committed) {
        if (ran) lane.conn.Pipeline({{"ROLLBACK", {}, false}});
        return false;
    }
    for (size_t i = 0; i < batch.size(); ++i) batch[i]->outcome = outcomes[i];
    return true;
}
