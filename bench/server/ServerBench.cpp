// The game API server under load on loopback, each figure beside the same
// references in the same run: a bare cpp-httplib server answering "ok" and one
// doing one SQLite WAL insert per request. Uploads on SQLite, the rank page at
// 10,000 and 1,000,000 players (created through the storage in bulk), and four
// server processes on one PostgreSQL against one on SQLite.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

// PgCluster.h before BenchKit.h: BenchKit's TempDir() function then hides
// the class name only after the cluster's members are declared.
#include "PgCluster.h"
#include "ApiServer.h"
#include "BenchKit.h"
#include "LoadDriver.h"
#include "SignedRequests.h"
#include "scenario/ServerProcess.h"
#include "support/InProcessServer.h"

namespace {
constexpr int kClients = 16;

using namespace signed_requests;

bool Accepted(int status, const std::string& body) {
    return status == 200 && body.find("\"status\":1000") != std::string::npos;
}
bool Answered(int status, const std::string&) { return status == 200; }
bool OwnPlaceShown(int status, const std::string& body) {
    return status == 200 && body.find("Your place: ") != std::string::npos;
}

BenchRequest Upload(const std::string& openUid, int n) {
    return {true, std::string(kRank) + "?" + UploadQuery(openUid), RankBody(n % 1000)};
}

std::vector<std::string> Players(const std::string& base, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(NewPlayer(base));
    return out;
}

// Signed uploads, clients spread over bases, each for a player of its own.
LoadResult Uploads(const std::vector<std::string>& bases, const std::vector<std::string>& players, int clients,
                   double seconds) {
    return Drive(bases, clients, seconds,
                 [&](int k, int n) { return Upload(players[size_t(k) % players.size()], n); }, Accepted);
}

void Report(benchmark::State& state, const std::string& name, const LoadResult& r) {
    state.counters[name + "_per_s"] = r.perSecond;
    state.counters[name + "_p50_ms"] = Percentile(r.latenciesMs, 0.5);
    state.counters[name + "_p99_ms"] = Percentile(r.latenciesMs, 0.99);
}

// Rounds of: the "ok" reference, the one-insert reference, the server.
void BM_SqliteSignedUploads(benchmark::State& state) {
    std::string dir = TempDir();
    ReferenceServer bare("", false), insert(dir + "/ref.db", true);
    InProcessServer server(InProcessServer::Quiet(dir + "/server.db"));
    if (!server.ok()) return state.SkipWithError(server.error().c_str());
    std::vector<std::string> players = Players(server.base(), kClients);
    const double seconds = double(state.range(0));
    LoadResult okRef, insRef, ours;
    auto add = [](LoadResult& into, const LoadResult& r) {
        into.perSecond += r.perSecond;
        into.ok += r.ok;
        into.bad += r.bad;
        into.latenciesMs.insert(into.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
    };
    int rounds = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round, ++rounds) {
            add(okRef, Drive({bare.base()}, kClients, seconds, [&](int, int n) { return Upload("x", n); }, Answered));
            add(insRef, Drive({insert.base()}, kClients, seconds, [&](int, int n) { return Upload("x", n); }, Answered));
            add(ours, Uploads({server.base()}, players, kClients, seconds));
        }
    }
    for (LoadResult* r : {&okRef, &insRef, &ours}) r->perSecond /= rounds;
    Report(state, "ok_ref", okRef);
    Report(state, "insert_ref", insRef);
    Report(state, "server", ours);
    state.counters["server_vs_insert"] = ours.perSecond / insRef.perSecond;
    state.counters["refused_or_failed"] = double(ours.bad);
    state.counters["lost"] = double(ours.ok - server.store().TotalUploads().value_or(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteSignedUploads)->Arg(2)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Players with bests spread over 0..1999 floors, created in bulk; every
// 101st open id is kept in sample. False when the storage refused a batch.
bool Seed(store::Storage& s, int64_t from, int64_t to, std::vector<std::string>& sample) {
    std::mt19937_64 rng(uint64_t(from) + 1);
    std::vector<store::ScoredPlayer> batch;
    for (int64_t i = from; i < to; ++i) {
        std::string id = std::to_string(i);
        batch.push_back({{"seed" + std::to_string(rng() % 1'000'000'007) + "-" + id, "s" + id, "bench", "Android"},
                         int64_t(rng() % 2000), int64_t(1'000'000 + i)});
        if (i % 101 == 0) sample.push_back(batch.back().visitor.openUid);
        if (batch.size() == 20'000 || i + 1 == to) {
            if (!s.AddScored(batch)) return false;
            batch.clear();
        }
    }
    return true;
}

// The page of players all over the board, beside the one-insert reference:
// one server with 10,000 players and one with 1,000,000, both created in bulk
// first, then measured in interleaved rounds (the order flipped each round)
// after a warm-up of the large one, so the two sizes see the same machine.
void BM_SqliteRankPage(benchmark::State& state) {
    std::string dir = TempDir();
    ReferenceServer insert(dir + "/ref.db", true);
    InProcessServer small(InProcessServer::Quiet(dir + "/small.db")), large(InProcessServer::Quiet(dir + "/large.db"));
    if (!small.ok()) return state.SkipWithError(small.error().c_str());
    if (!large.ok()) return state.SkipWithError(large.error().c_str());
    const double seconds = double(state.range(0));
    const int rounds = int(state.range(1));
    std::vector<std::string> smallSample, largeSample;
    auto pages = [](const std::vector<std::string>& sample) {
        return [&sample](int k, int n) {
            return BenchRequest{false,
                                "/whiskbot_rank/index.html?open_uid=" + sample[size_t(k * 7919 + n) % sample.size()] +
                                    "&app_key=20240601&env=prod&language=en",
                                ""};
        };
    };
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!Seed(small.store(), 0, 10'000, smallSample) || !Seed(large.store(), 0, 1'000'000, largeSample))
            return state.SkipWithError("seeding failed");
        state.counters["seed_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Drive({large.base()}, kClients, seconds, pages(largeSample), OwnPlaceShown);
        LoadResult ins, p10k, p1m;
        auto add = [rounds](LoadResult& into, const LoadResult& r) {
            into.perSecond += r.perSecond / rounds;
            into.bad += r.bad;
            into.latenciesMs.insert(into.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
        };
        for (int round = 0; round < rounds; ++round) {
            add(ins, Drive({insert.base()}, kClients, seconds, [&](int, int n) { return Upload("x", n); }, Answered));
            for (int half = 0; half < 2; ++half) {
                if ((round + half) % 2 == 0)
                    add(p10k, Drive({small.base()}, kClients, seconds, pages(smallSample), OwnPlaceShown));
                else
                    add(p1m, Drive({large.base()}, kClients, seconds, pages(largeSample), OwnPlaceShown));
            }
        }
        state.counters["insert_ref_per_s"] = ins.perSecond;
        Report(state, "page_10k", p10k);
        Report(state, "page_1m", p1m);
        state.counters["page_10k_vs_insert"] = p10k.perSecond / ins.perSecond;
        state.counters["page_1m_vs_insert"] = p1m.perSecond / ins.perSecond;
        state.counters["page_1m_vs_10k"] = p1m.perSecond / p10k.perSecond;
        state.counters["page_failed"] = double(p10k.bad + p1m.bad);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteRankPage)->Args({2, 4})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// A cluster as durable as a production one (fsync on; each session chooses
// whether its commits wait for the flush), with the memory settings a
// production server would raise.
constexpr const char* kDurable = "-c fsync=on -c synchronous_commit=on -c shared_buffers=256MB -c wal_buffers=16MB";

// whiskbot-server processes (each logging its requests to a file): four on
// one PostgreSQL against one on SQLite, in alternating rounds, each process
// with as many clients as the second argument; all with the same --sync, the
// third argument (0 normal, 1 full), so both sides promise the same; then one
// signed upload raced over the four from every client.
void BM_PostgresFourServersAgainstOneSqlite(benchmark::State& state) {
    const std::string sync = state.range(2) == 1 ? "full" : "normal";
    state.SetLabel("--sync " + sync + ", PostgreSQL over its Unix socket");
    PgCluster cluster(kDurable);
    if (!cluster.ok()) return state.SkipWithError(cluster.error().c_str());
    std::string why, address = cluster.NewDatabase(why);
    if (address.empty()) return state.SkipWithError(why.c_str());
    std::string dir = TempDir();
    std::vector<std::unique_ptr<ServerProcess>> pg;
    std::vector<std::string> pgBases;
    for (int i = 0; i < 4; ++i) {
        std::filesystem::create_directories(dir + "/pg" + std::to_string(i));
        pg.push_back(std::make_unique<ServerProcess>(dir + "/pg" + std::to_string(i),
                                                     std::vector<std::string>{"--db", address, "--sync", sync}));
        if (pg.back()->port() <= 0) return state.SkipWithError("a PostgreSQL server did not start");
        pgBases.push_back(pg.back()->base());
    }
    std::filesystem::create_directories(dir + "/lite");
    ServerProcess lite(dir + "/lite", {"--db", dir + "/lite/server.db", "--sync", sync});
    if (lite.port() <= 0) return state.SkipWithError("the SQLite server did not start");
    const int perServer = int(state.range(1)), kMany = 4 * perServer;
    std::vector<std::string> pgPlayers = Players(pgBases[0], kMany), litePlayers = Players(lite.base(), perServer);
    const double seconds = double(state.range(0));
    double pgRate = 0, liteRate = 0;
    int64_t pgOk = 0, liteOk = 0, bad = 0;
    std::vector<double> pgLat;
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            LoadResult l = Uploads({lite.base()}, litePlayers, perServer, seconds);
            LoadResult p = Uploads(pgBases, pgPlayers, kMany, seconds);
            liteRate += l.perSecond / 2;
            pgRate += p.perSecond / 2;
            liteOk += l.ok;
            pgOk += p.ok;
            bad += l.bad + p.bad;
            pgLat.insert(pgLat.end(), p.latenciesMs.begin(), p.latenciesMs.end());
        }
    }
    state.counters["pg4_per_s"] = pgRate;
    state.counters["pg4_p99_ms"] = Percentile(pgLat, 0.99);
    state.counters["sqlite1_per_s"] = liteRate;
    state.counters["pg4_vs_sqlite1"] = pgRate / liteRate;
    state.counters["refused_or_failed"] = double(bad);
    std::unique_ptr<store::Storage> db = store::OpenStorage(address, 1, why);
    state.counters["pg_lost"] = db ? double(pgOk - db->TotalUploads().value_or(0)) : -1;
    // One signed upload from every client to every server at once.
    const BenchRequest same = Upload(pgPlayers[0], 999);
    std::atomic<int> accepted{0};
    std::vector<std::thread> racers;
    for (int k = 0; k < kMany; ++k)
        racers.emplace_back([&, k] {
            httplib::Client c(pgBases[size_t(k) % pgBases.size()]);
            auto r = c.Post(same.path.c_str(), same.body, "application/json");
            if (r && Accepted(r->status, r->body)) ++accepted;
        });
    for (std::thread& t : racers) t.join();
    state.counters["replay_accepted"] = double(accepted.load());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PostgresFourServersAgainstOneSqlite)
    ->ArgNames({"s", "clients", "full"})
    ->Args({3, 30, 0})
    ->Args({3, 30, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
// The storage alone, without HTTP: uploads from many threads, each for a
// player of its own, on SQLite and on PostgreSQL (a pool as large as the
// threads), in alternating rounds.
void BM_StorageUploadsSqliteAgainstPostgres(benchmark::State& state) {
    PgCluster cluster(kDurable);
    if (!cluster.ok()) return state.SkipWithError(cluster.error().c_str());
    std::string why, address = cluster.NewDatabase(why), dir = TempDir();
    const int threads = int(state.range(1));
    std::unique_ptr<store::Storage> lite = store::OpenStorage(dir + "/lite.db", threads, why),
                                    pg = address.empty() ? nullptr : store::OpenStorage(address, threads, why);
    if (!lite || !pg) return state.SkipWithError(why.c_str());
    std::atomic<int64_t> signs{0};
    auto run = [&](store::Storage& s, double seconds) {
        std::vector<std::string> players;
        for (int t = 0; t < threads; ++t) {
            players.push_back("p" + std::to_string(++signs));
            s.Create({"c" + players.back(), 1}, {players.back(), "u" + players.back(), "bench", "Android"});
        }
        std::atomic<int64_t> ok{0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                for (int i = 0; std::chrono::steady_clock::now() < end; ++i)
                    if (s.RecordUpload({"u" + std::to_string(++signs), 2'000'000 + i}, players[size_t(t)], i % 1000) ==
                        store::Outcome::ok)
                        ++ok;
            });
        for (std::thread& t : pool) t.join();
        return double(ok) / seconds;
    };
    double liteRate = 0, pgRate = 0;
    for (auto _ : state)
        for (int round = 0; round < 2; ++round) {
            liteRate += run(*lite, double(state.range(0))) / 2;
            pgRate += run(*pg, double(state.range(0))) / 2;
        }
    state.counters["sqlite_per_s"] = liteRate;
    state.counters["postgres_per_s"] = pgRate;
    state.counters["postgres_vs_sqlite"] = pgRate / liteRate;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StorageUploadsSqliteAgainstPostgres)->Args({2, 32})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
