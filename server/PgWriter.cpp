#include "PgWriter.h"

#include <algorithm>
#include <map>
#include <random>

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
    // As "upload" without the score counts: the best before and after, for
    // the batch to move the counts at its end.
    {"upload_player",
     "WITH known AS (SELECT open_uid FROM players WHERE open_uid = $3),"
     " s AS (INSERT INTO seen_signs (sign, at) SELECT $1::text, $2::bigint FROM known"
     "       ON CONFLICT (sign) DO NOTHING RETURNING sign),"
     " u AS (UPDATE players SET prev_best = best, uploads = uploads + 1,"
     "       best_at = CASE WHEN best IS NULL OR $4::bigint > best THEN $2::bigint ELSE best_at END,"
     "       best = CASE WHEN best IS NULL OR $4::bigint > best THEN $4::bigint ELSE best END"
     "       WHERE open_uid = $3 AND EXISTS (SELECT 1 FROM s) RETURNING prev_best, best)"
     " SELECT (SELECT COUNT(*) FROM known), (SELECT COUNT(*) FROM s), (SELECT prev_best FROM u),"
     " (SELECT best FROM u)"},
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
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            size_t n = std::min(queue_.size(), kMaxBatch);
            batch.assign(queue_.begin(), queue_.begin() + long(n));
            queue_.erase(queue_.begin(), queue_.begin() + long(n));
        }
        lane.shard = (lane.shard + 1) % kShards;
        if (batch.size() == 1 || !Together(lane, batch))
            for (Job* j : batch) j->outcome = UploadAlone(lane.conn, *j->stamp, *j->openUid, j->score, lane.shard);
        for (Job* j : batch) j->done.release();
    }
}

bool PgWriter::Together(Lane& lane, std::vector<Job*>& batch) {
    std::vector<PgConn::Call> calls{{"BEGIN", {}, false}};
    for (Job* j : batch) calls.push_back({"upload_player", {j->stamp->sign, N(j->stamp->at), *j->openUid, N(j->score)}});
    std::vector<PgConn::Result> rows = lane.conn.Pipeline(calls);
    std::map<int64_t, int64_t> moves;
    bool ran = rows.size() == calls.size() && rows[0].ok();
    for (size_t i = 1; ran && i < rows.size(); ++i) {
        const PgConn::Result& r = rows[i];
        ran = r.ok() && r.rows() == 1;
        if (!ran || r.Null(0, 3)) continue;
        const int64_t best = r.Int(0, 3);
        const bool had = !r.Null(0, 2);
        if (had && r.Int(0, 2) == best) continue;
        if (had) --moves[r.Int(0, 2)];
        ++moves[best];
    }
    std::erase_if(moves, [](const auto& m) { return m.second == 0; });
    std::vector<PgConn::Call> end;
    if (ran && !moves.empty()) end.push_back({"move_counts", {ArrayOf(moves, true), ArrayOf(moves, false), N(lane.shard)}});
    end.push_back({ran ? "COMMIT" : "ROLLBACK", {}, false});
    std::vector<PgConn::Result> done = lane.conn.Pipeline(end);
    const bool committed = ran && done.size() == end.size() &&
                           std::all_of(done.begin(), done.end(), [](const PgConn::Result& r) { return r.ok(); });
    if (ran && (done.size() != end.size() || done.back().missing())) {
        // The commit was sent and no answer came: it may have committed, so
        // the uploads are not run again (they stay failed).
        return true;
    }
    if (!committed) {
        if (ran) lane.conn.Pipeline({{"ROLLBACK", {}, false}});
        return false;
    }
    for (size_t i = 0; i < batch.size(); ++i) batch[i]->outcome = Of(rows[i + 1]);
    return true;
}
