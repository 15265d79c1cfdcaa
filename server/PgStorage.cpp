/*
 * Keeps players, scores and signatures in PostgreSQL. Open prepares the schema, then fills a pool
 * of connections and opens the writer. Score uploads go to the writer; the other operations take a
 * pooled connection and run one prepared statement each. Ranking has one order throughout, best
 * descending, then best_at, then open_uid, and the statements, Ranked::Key and the index must
 * agree on it or places and neighbours would contradict each other.
 */
#include "PgStorage.h"

#include <algorithm>
#include <tuple>

#include "PgSchema.h"
#include "PgWriter.h"

using store::Outcome;

namespace {
// Kept to what PostgreSQL's distributed relatives also run: INSERT … ON
// CONFLICT, data-modifying WITH with one change per table, row comparisons;
// no sequences, no advisory locks, no server-side functions.
const std::vector<PgConn::Statement> kStatements = {
    {"remember", "INSERT INTO seen_signs (sign, at) VALUES ($1, $2) ON CONFLICT (sign) DO NOTHING"},
    {"forget", "DELETE FROM seen_signs WHERE at < $1"},
    {"create",
     "WITH s AS (INSERT INTO seen_signs (sign, at) VALUES ($1, $2) ON CONFLICT (sign) DO NOTHING RETURNING sign)"
     " INSERT INTO players (open_uid, uid, device_id, channel, created)"
     " SELECT $3::text, $4::text, $5::text, $6::text, $2::bigint FROM s"},
    {"add_scored",
     "WITH v AS (SELECT * FROM unnest($1::text[], $2::text[], $3::text[], $4::text[], $5::bigint[], $6::bigint[])"
     "           AS t (open_uid, uid, device_id, channel, at, best)),"
     " p AS (INSERT INTO players (open_uid, uid, device_id, channel, created, best, best_at, uploads)"
     "       SELECT open_uid, uid, device_id, channel, at, best, at, 1 FROM v RETURNING best)"
     " INSERT INTO score_tallies (score, shard, players) SELECT best, 0, COUNT(*) FROM p GROUP BY best"
     " ON CONFLICT (score, shard) DO UPDATE SET players = score_tallies.players + excluded.players"},
    {"total", "SELECT COALESCE(SUM(uploads), 0)::bigint FROM players"},
    {"top",
     "SELECT uid, best, uploads FROM players WHERE best IS NOT NULL ORDER BY best DESC, best_at, open_uid LIMIT $1"},
    {"place",
     "SELECT p.uid, p.uploads, p.best, p.best_at,"
     " (SELECT COALESCE(SUM(c.players), 0)::bigint FROM score_tallies c WHERE c.score > p.best),"
     " (SELECT COUNT(*) FROM players q WHERE q.best = p.best AND (q.best_at, q.open_uid) < (p.best_at, p.open_uid))"
     " FROM players p WHERE p.open_uid = $1"},
    // Groups 0 and 1 are ahead of the player (same score, then higher), 2 and
    // 3 behind; each nearest first.
    {"around",
     "(SELECT 0 AS g, uid, best, uploads, best_at, open_uid FROM players"
     "  WHERE best = $1 AND (best_at, open_uid) < ($2, $3) ORDER BY best_at DESC, open_uid DESC LIMIT $4)"
     " UNION ALL (SELECT 1, uid, best, uploads, best_at, open_uid FROM players"
     "  WHERE best > $1 ORDER BY best, best_at DESC, open_uid DESC LIMIT $4)"
     " UNION ALL (SELECT 2, uid, best, uploads, best_at, open_uid FROM players"
     "  WHERE best = $1 AND (best_at, open_uid) > ($2, $3) ORDER BY best_at, open_uid LIMIT $5)"
     " UNION ALL (SELECT 3, uid, best, uploads, best_at, open_uid FROM players"
     "  WHERE best < $1 ORDER BY best DESC, best_at, open_uid LIMIT $5)"},
    {"ping", "SELECT 1"},
};

std::string N(int64_t v) { return std::to_string(v); }

// Set on every connection, whatever the database's default.
std::string CommitSetting(store::Sync sync) {
    // With off, a commit returns before its log reaches the disk: faster, but a database crash can
    // lose the latest commits, though it does not corrupt the data.
    return sync == store::Sync::full ? "SET synchronous_commit = on" : "SET synchronous_commit = off";
}

std::vector<PgConn::Statement> AllStatements() {
    std::vector<PgConn::Statement> all = kStatements;
    all.insert(all.end(), PgWriter::Statements().begin(), PgWriter::Statements().end());
    return all;
}

// An array literal of one value of each player.
template <class F>
std::string ArrayOf(const std::vector<store::ScoredPlayer>& players, F value) {
    std::vector<std::string> values;
    for (const store::ScoredPlayer& p : players) values.emplace_back(value(p));
    return PgConn::ArrayOf(values);
}

// A neighbour's row with the two fields that break ties, which the page's row does not carry.
struct Ranked {
    store::RankRow row;
    int64_t bestAt;
    std::string openUid;
    // Negating best lets an ascending sort put higher scores first: 90 and 70 become -90 and -70.
    // The tuple refers to openUid rather than copying it, so it must not outlive this object.
    auto Key() const { return std::make_tuple(-row.best, bestAt, std::cref(openUid)); }
};
}  // namespace

std::unique_ptr<PgStorage> PgStorage::Open(const std::string& address, int connections, store::Sync sync,
                                           std::string& why) {
    auto s = std::make_unique<PgStorage>();
    {
        // Opened without statements, since preparing them would fail while their tables do not
        // exist. The block closes this connection before the pool is filled.
        PgConn first;
        if (!first.Open(address, {}, why) || !PgSchema::Prepare(first, why)) return nullptr;
    }
    const std::vector<PgConn::Statement> statements = AllStatements();
    const std::vector<std::string> settings = {CommitSetting(sync)};
    // At least one connection is opened, even when connections is 0 or negative.
    for (int i = 0; i < std::max(connections, 1); ++i) {
        auto c = std::make_unique<PgConn>();
        if (!c->Open(address, statements, why, settings)) return nullptr;
        s->pool_.Add(std::move(c));
    }
    if (!s->writer_.Open(address, statements, settings, 2, why)) return nullptr;
    return s;
}

Outcome PgStorage::See(const store::Stamp& stamp) {
    auto c = pool_.Take();
    PgConn::Result r = c->Run("remember", {stamp.sign, N(stamp.at)});
    if (!r.ok()) return Outcome::failed;
    // A signature already stored hits ON CONFLICT DO NOTHING and changes no row, which is how a
    // replay shows.
    return r.Affected() == 1 ? Outcome::ok : Outcome::replayed;
}

// Removes signatures older than before; one stamped exactly at before stays.
bool PgStorage::Forget(int64_t before) {
    auto c = pool_.Take();
    return c->Run("forget", {N(before)}).ok();
}

Outcome PgStorage::Create(const store::Stamp& stamp, const store::Visitor& v) {
    auto c = pool_.Take();
    // The player is inserted from the row that storing the signature returns, so a known signature
    // yields no row and no player. Affected counts the players inserted. Both inserts are one
    // statement: if the player's fails, the signature is not kept either.
    PgConn::Result r = c->Run("create", {stamp.sign, N(stamp.at), v.openUid, v.uid, v.deviceId, v.channel});
    if (!r.ok()) return Outcome::failed;
    return r.Affected() == 1 ? Outcome::ok : Outcome::replayed;
}

Outcome PgStorage::RecordUpload(const store::Stamp& stamp, const std::string& openUid, int64_t score) {
    return writer_.Upload(stamp, openUid, score);
}

void PgStorage::RecordUploadThen(store::Stamp stamp, std::string openUid, int64_t score,
                                 std::function<void(Outcome)> done) {
    writer_.UploadThen(std::move(stamp), std::move(openUid), score, std::move(done));
}

// Inserts players who already have a score, each counted as one upload, and adds them to the
// tallies in the same statement, so the two cannot drift apart. Bests of 50, 50 and 70 add 2 to
// the tally of 50 and 1 to that of 70, in shard 0. A player who already exists fails the whole
// batch.
bool PgStorage::AddScored(const std::vector<store::ScoredPlayer>& players) {
    if (players.empty()) return true;
    auto c = pool_.Take();
    using P = store::ScoredPlayer;
    // unnest pairs the six arrays by position, so each must list the players in the same order.
    return c->Run("add_scored", {ArrayOf(players, [](const P& p) { return p.visitor.openUid; }),
                                 ArrayOf(players, [](const P& p) { return p.visitor.uid; }),
                                 ArrayOf(players, [](const P& p) { return p.visitor.deviceId; }),
                                 ArrayOf(players, [](const P& p) { return p.visitor.channel; }),
                                 ArrayOf(players, [](const P& p) { return N(p.at); }),
                                 ArrayOf(players, [](const P& p) { return N(p.best); })})
        .ok();
}

std::optional<int64_t> PgStorage::TotalUploads() {
    auto c = pool_.Take();
    PgConn::Result r = c->Run("total", {});
    if (!r.ok() || r.rows() != 1) return std::nullopt;
    return r.Int(0, 0);
}

std::optional<std::vector<store::RankRow>> PgStorage::Top(int n) {
    auto c = pool_.Take();
    PgConn::Result r = c->Run("top", {N(n)});
    if (!r.ok()) return std::nullopt;
    std::vector<store::RankRow> rows;
    // The rows come in ranking order, so the place is the row's position plus one.
    for (int i = 0; i < r.rows(); ++i) rows.push_back({i + 1, r.Text(i, 0), r.Int(i, 1), r.Int(i, 2)});
    return rows;
}

std::optional<store::Place> PgStorage::PlaceOf(const std::string& openUid) {
    auto c = pool_.Take();
    PgConn::Result r = c->Run("place", {openUid});
    if (!r.ok()) return std::nullopt;
    store::Place p;
    // An unknown player is an answer, not a failure: the default Place goes back with known not
    // set.
    if (r.rows() == 0) return p;
    p.known = true;
    p.openUid = openUid;
    p.uid = r.Text(0, 0);
    p.uploads = r.Int(0, 1);
    // Without a score there is no rank, so the score fields and the place keep their defaults.
    if (r.Null(0, 2)) return p;
    p.best = r.Int(0, 2);
    p.bestAt = r.Int(0, 3);
    // Players with a higher score, summed from the tallies over their shards, plus those with the
    // same score who rank ahead, plus one. With 4 higher and 2 ahead in the tie the place is 7.
    p.place = r.Int(0, 4) + r.Int(0, 5) + 1;
    return p;
}

// Finds the players just ahead of and behind own, which must have a score. The places are counted
// from own.place rather than queried.
std::optional<store::Neighbours> PgStorage::Around(const store::Place& own, int above, int below) {
    auto c = pool_.Take();
    PgConn::Result r = c->Run("around", {N(own.best), N(own.bestAt), own.openUid, N(above), N(below)});
    if (!r.ok()) return std::nullopt;
    std::vector<Ranked> ahead, behind;
    for (int i = 0; i < r.rows(); ++i) {
        // The place is 0 until the rows are cut to size below. Groups 0 and 1 go to ahead, 2 and 3
        // to behind.
        Ranked x{{0, r.Text(i, 1), r.Int(i, 2), r.Int(i, 3)}, r.Int(i, 4), r.Text(i, 5)};
        (r.Int(i, 0) < 2 ? ahead : behind).push_back(std::move(x));
    }
    auto byPlace = [](const Ranked& a, const Ranked& b) { return a.Key() < b.Key(); };
    // UNION ALL promises no order across its parts, and each side mixes two groups, so both are
    // sorted into ranking order here.
    std::sort(ahead.begin(), ahead.end(), byPlace);
    std::sort(behind.begin(), behind.end(), byPlace);
    // Each group may fill the limit alone, so with above at 2 there can be 4 rows ahead. The
    // nearest are last in ahead and first in behind, hence the cuts at opposite ends.
    if (int(ahead.size()) > above) ahead.erase(ahead.begin(), ahead.end() - above);
    if (int(behind.size()) > below) behind.resize(size_t(below));
    store::Neighbours n;
    for (size_t i = 0; i < ahead.size(); ++i) {
        n.above.push_back(ahead[i].row);
        // With own.place 10 and two rows ahead, i = 0 gives 8 and i = 1 gives 9; the rows behind
        // get 11 and 12.
        n.above.back().place = own.place - int64_t(ahead.size() - i);
    }
    for (size_t i = 0; i < behind.size(); ++i) {
        n.below.push_back(behind[i].row);
        n.below.back().place = own.place + 1 + int64_t(i);
    }
    return n;
}

bool PgStorage::Healthy() {
    auto c = pool_.Take();
    // Run reconnects once, so a lost connection that can be restored still counts as healthy.
    return c->Run("ping", {}).ok();
}
