#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "StorageBackends.h"

using store::Outcome;

namespace {
store::Visitor VisitorNamed(const std::string& name) { return {"open-" + name, "uid-" + name, "dev", "Android"}; }

struct Board {
    store::Storage& s;
    int signs = 0;
    int64_t at = 1'000'000;

    store::Stamp Next() { return {"sign-" + std::to_string(++signs), at += 1000}; }
    std::string Add(const std::string& name) {
        store::Visitor v = VisitorNamed(name);
        EXPECT_EQ(s.Create(Next(), v), Outcome::ok) << name;
        return v.openUid;
    }
    Outcome Upload(const std::string& openUid, int64_t score) { return s.RecordUpload(Next(), openUid, score); }
    std::vector<std::string> TopUids(int n) {
        std::optional<std::vector<store::RankRow>> rows = s.Top(n);
        EXPECT_TRUE(rows);
        std::vector<std::string> out;
        if (rows)
            for (const store::RankRow& r : *rows) out.push_back(r.uid);
        return out;
    }
};

// Many threads at once, each with its own share of the work.
void Together(int threads, const std::function<void(int)>& work) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work, t);
    for (std::thread& t : pool) t.join();
}

// Outcomes of uploads answered later, gathered as they come.
struct Answers {
    std::mutex m;
    std::condition_variable all;
    std::vector<Outcome> got;
    std::vector<int> calls;
    bool onCaller = false;
    std::thread::id caller = std::this_thread::get_id();

    explicit Answers(size_t n) : got(n, Outcome::failed), calls(n, 0) {}
    std::function<void(Outcome)> For(size_t i) {
        return [this, i](Outcome o) {
            std::lock_guard lock(m);
            got[i] = o;
            ++calls[i];
            if (std::this_thread::get_id() == caller) onCaller = true;
            all.notify_all();
        };
    }
    // Waits (bounded) until every upload has its answer.
    bool Wait() {
        std::unique_lock lock(m);
        return all.wait_for(lock, std::chrono::seconds(30), [this] {
            return std::all_of(calls.begin(), calls.end(), [](int c) { return c > 0; });
        });
    }
};

struct Case {
    const char* name;
    void (*run)(Board& b);
};

const Case kCases[] = {
    {"a signature is accepted once, also when many connections race it",
     [](Board& b) {
         std::string p = b.Add("a");
         std::atomic<int> accepted{0}, replayed{0};
         const store::Stamp stamp = b.Next();
         Together(8, [&](int t) {
             Outcome o = t % 2 ? b.s.RecordUpload(stamp, p, 10 + t) : b.s.See(stamp);
             (o == Outcome::ok ? accepted : replayed)++;
         });
         EXPECT_EQ(accepted, 1);
         EXPECT_EQ(replayed, 7);
         EXPECT_EQ(b.s.Create(stamp, VisitorNamed("b")), Outcome::replayed);
         EXPECT_FALSE(b.s.PlaceOf("open-b")->known) << "a replayed login creates no one";
     }},
    {"a refused request changes nothing",
     [](Board& b) {
         std::string p = b.Add("a");
         const store::Stamp first = b.Next();
         ASSERT_EQ(b.s.RecordUpload(first, p, 20), Outcome::ok);
         EXPECT_EQ(b.s.RecordUpload({first.sign, first.at + 5000}, p, 90), Outcome::replayed);
         store::Place a = b.s.PlaceOf(p).value();
         EXPECT_EQ(a.best, 20);
         EXPECT_EQ(a.uploads, 1);
         const store::Stamp lost = b.Next();
         EXPECT_EQ(b.s.RecordUpload(lost, "open-nobody", 70), Outcome::unknownPlayer);
         EXPECT_EQ(b.s.TotalUploads(), 1);
         EXPECT_EQ(b.TopUids(10), std::vector<std::string>{"uid-a"});
         EXPECT_EQ(b.s.RecordUpload(lost, p, 30), Outcome::ok) << "a refused upload keeps no signature";
     }},
    {"ties go to who reached the score first",
     [](Board& b) {
         std::string a = b.Add("a"), bb = b.Add("b"), c = b.Add("c"), d = b.Add("d"), e = b.Add("e");
         ASSERT_EQ(b.Upload(a, 50), Outcome::ok);
         ASSERT_EQ(b.Upload(bb, 50), Outcome::ok);
         ASSERT_EQ(b.Upload(c, 60), Outcome::ok);
         ASSERT_EQ(b.Upload(a, 50), Outcome::ok);  // the same score again keeps its first time
         ASSERT_EQ(b.Upload(d, 40), Outcome::ok);
         ASSERT_EQ(b.Upload(d, 50), Outcome::ok);
         ASSERT_EQ(b.Upload(e, 10), Outcome::ok);
         const std::vector<std::string> order = {"uid-c", "uid-a", "uid-b", "uid-d", "uid-e"};
         EXPECT_EQ(b.TopUids(10), order);
         EXPECT_EQ(b.TopUids(2), std::vector<std::string>(order.begin(), order.begin() + 2));
         const std::string players[] = {c, a, bb, d, e};
         for (int i = 0; i < 5; ++i) EXPECT_EQ(b.s.PlaceOf(players[i])->place, i + 1) << players[i];
         store::Place pb = b.s.PlaceOf(bb).value();
         store::Neighbours n = b.s.Around(pb, 2, 2).value();
         ASSERT_EQ(n.above.size(), 2u);
         EXPECT_EQ(n.above[0].uid, "uid-c");
         EXPECT_EQ(n.above[0].place, 1);
         EXPECT_EQ(n.above[1].uid, "uid-a");
         ASSERT_EQ(n.below.size(), 2u);
         EXPECT_EQ(n.below[0].uid, "uid-d");
         EXPECT_EQ(n.below[1].uid, "uid-e");
         EXPECT_EQ(n.below[1].place, 5);
         store::Neighbours top = b.s.Around(b.s.PlaceOf(c).value(), 2, 2).value();
         EXPECT_TRUE(top.above.empty());
         EXPECT_EQ(top.below.size(), 2u);
     }},
    {"places from the score counts agree with the board after many uploads",
     [](Board& b) {
         std::mt19937 rng(7);
         std::vector<std::string> players;
         for (int i = 0; i < 30; ++i) players.push_back(b.Add("p" + std::to_string(i)));
         for (int i = 0; i < 300; ++i)
             ASSERT_EQ(b.Upload(players[rng() % players.size()], int64_t(rng() % 12)), Outcome::ok);
         std::vector<store::RankRow> board = b.s.Top(1000).value();
         for (const std::string& p : players) {
             store::Place own = b.s.PlaceOf(p).value();
             if (own.place == 0) continue;
             ASSERT_LE(size_t(own.place), board.size());
             EXPECT_EQ(board[size_t(own.place) - 1].uid, own.uid);
             EXPECT_EQ(board[size_t(own.place) - 1].best, own.best);
         }
     }},
    {"players added in bulk rank with the others",
     [](Board& b) {
         std::string a = b.Add("a");
         ASSERT_EQ(b.Upload(a, 30), Outcome::ok);
         std::vector<store::ScoredPlayer> bulk;
         for (int i = 0; i < 4; ++i) bulk.push_back({VisitorNamed("bulk\"" + std::to_string(i)), 20 + 10 * i, 10 + i});
         ASSERT_TRUE(b.s.AddScored(bulk));
         EXPECT_EQ(b.TopUids(3), (std::vector<std::string>{"uid-bulk\"3", "uid-bulk\"2", "uid-bulk\"1"}));
         EXPECT_EQ(b.s.PlaceOf(a)->place, 4) << "a tie reached later";
         EXPECT_EQ(b.s.PlaceOf("open-bulk\"0")->place, 5);
         EXPECT_EQ(b.s.TotalUploads(), 5);
         EXPECT_FALSE(b.s.AddScored({bulk[0], {VisitorNamed("new"), 90, 1}})) << "one clash adds none";
         EXPECT_FALSE(b.s.PlaceOf("open-new")->known);
     }},
    {"an unknown player has no place; a player without a score has none yet",
     [](Board& b) {
         store::Place nobody = b.s.PlaceOf("open-nobody").value();
         EXPECT_FALSE(nobody.known);
         EXPECT_EQ(nobody.place, 0);
         std::string a = b.Add("a");
         store::Place fresh = b.s.PlaceOf(a).value();
         EXPECT_TRUE(fresh.known);
         EXPECT_EQ(fresh.uid, "uid-a");
         EXPECT_EQ(fresh.place, 0);
         EXPECT_TRUE(b.s.Top(10)->empty());
     }},
    {"forgetting keeps the signatures recorded at or after the cut",
     [](Board& b) {
         ASSERT_EQ(b.s.See({"old", 1000}), Outcome::ok);
         ASSERT_EQ(b.s.See({"edge", 2000}), Outcome::ok);
         ASSERT_EQ(b.s.See({"new", 3000}), Outcome::ok);
         ASSERT_TRUE(b.s.Forget(2000));
         EXPECT_EQ(b.s.See({"old", 4000}), Outcome::ok);
         EXPECT_EQ(b.s.See({"edge", 4000}), Outcome::replayed);
         EXPECT_EQ(b.s.See({"new", 4000}), Outcome::replayed);
     }},
    {"places stay exact while many players upload at once, two threads per player",
     [](Board& b) {
         constexpr int kPlayers = 12, kThreads = 8, kEach = 60;
         std::vector<std::string> ids;
         for (int i = 0; i < kPlayers; ++i) ids.push_back(b.Add("m" + std::to_string(i)));
         std::atomic<int> ok{0};
         Together(kThreads, [&](int t) {
             std::mt19937 rng{unsigned(t)};
             for (int i = 0; i < kEach; ++i) {
                 const std::string& who = ids[size_t((t % 4) * 3 + int(rng() % 3))];
                 store::Stamp s{"m-" + std::to_string(t) + "-" + std::to_string(i), 7'000'000 + t * 1000 + i};
                 if (b.s.RecordUpload(s, who, int64_t(rng() % 40)) == Outcome::ok) ++ok;
             }
         });
         EXPECT_EQ(ok, kThreads * kEach);
         std::optional<std::vector<store::RankRow>> top = b.s.Top(kPlayers);
         ASSERT_TRUE(top);
         ASSERT_EQ(top->size(), size_t(kPlayers));
         int64_t uploads = 0;
         for (const std::string& id : ids) {
             store::Place own = b.s.PlaceOf(id).value();
             ASSERT_GE(own.place, 1) << id;
             EXPECT_EQ((*top)[size_t(own.place - 1)].uid, own.uid) << "count-based place matches the board";
             uploads += own.uploads;
         }
         EXPECT_EQ(uploads, kThreads * kEach);
     }},
    {"concurrent uploads of one player keep the highest best and every upload",
     [](Board& b) {
         std::string p = b.Add("a"), q = b.Add("b");
         ASSERT_EQ(b.Upload(q, 150), Outcome::ok);
         constexpr int kThreads = 8, kEach = 40;
         std::atomic<int> ok{0};
         Together(kThreads, [&](int t) {
             for (int i = 0; i < kEach; ++i) {
                 store::Stamp s{"c-" + std::to_string(t) + "-" + std::to_string(i), 5'000'000 + t * 1000 + i};
                 if (b.s.RecordUpload(s, p, (t * 37 + i * 11) % 200) == Outcome::ok) ++ok;
             }
         });
         EXPECT_EQ(ok, kThreads * kEach);
         int64_t highest = 0;
         for (int t = 0; t < kThreads; ++t)
             for (int i = 0; i < kEach; ++i) highest = std::max<int64_t>(highest, (t * 37 + i * 11) % 200);
         store::Place own = b.s.PlaceOf(p).value();
         EXPECT_EQ(own.best, highest);
         EXPECT_EQ(own.uploads, kThreads * kEach);
         EXPECT_EQ(own.place, 1);
         EXPECT_EQ(b.s.PlaceOf(q)->place, 2) << "one count moved, not one per upload";
         EXPECT_EQ(b.s.TotalUploads(), kThreads * kEach + 1);
     }},
    {"uploads answered later get each its own outcome once, from the storage's thread, after the commit",
     [](Board& b) {
         std::string p = b.Add("a"), q = b.Add("b");
         constexpr size_t kMany = 200;
         const store::Stamp twice = b.Next();
         Answers answers(kMany + 3);
         // Queued back to back, so most share a group: the replay and the
         // unknown player among the others.
         b.s.RecordUploadThen(twice, p, 5, answers.For(kMany));
         b.s.RecordUploadThen(twice, q, 7, answers.For(kMany + 1));
         b.s.RecordUploadThen(b.Next(), "open-nobody", 9, answers.For(kMany + 2));
         for (size_t i = 0; i < kMany; ++i)
             b.s.RecordUploadThen(b.Next(), i % 2 ? p : q, int64_t(i), answers.For(i));
         ASSERT_TRUE(answers.Wait());
         EXPECT_FALSE(answers.onCaller) << "the caller does not wait for the commit";
         EXPECT_EQ(std::count(answers.calls.begin(), answers.calls.end(), 1), long(kMany + 3)) << "each once";
         EXPECT_EQ(std::count(answers.got.begin(), answers.got.begin() + kMany, Outcome::ok), long(kMany));
         EXPECT_EQ(answers.got[kMany], Outcome::ok);
         EXPECT_EQ(answers.got[kMany + 1], Outcome::replayed);
         EXPECT_EQ(answers.got[kMany + 2], Outcome::unknownPlayer);
         EXPECT_EQ(b.s.TotalUploads(), int64_t(kMany + 1));
         EXPECT_EQ(b.s.PlaceOf(p)->best, int64_t(kMany - 1));
         EXPECT_EQ(b.s.PlaceOf(q)->best, int64_t(kMany - 2));
         EXPECT_EQ(b.s.PlaceOf(q)->uploads, int64_t(kMany / 2));
         // An answer comes after its commit: what it says is already there.
         Answers one(1);
         std::optional<store::Place> seen;
         b.s.RecordUploadThen(b.Next(), q, 900, [&](Outcome o) {
             seen = b.s.PlaceOf(q);
             one.For(0)(o);
         });
         ASSERT_TRUE(one.Wait());
         EXPECT_EQ(one.got[0], Outcome::ok);
         ASSERT_TRUE(seen);
         EXPECT_EQ(seen->best, 900);
     }},
};

std::vector<StorageBackend> Backends() {
    return {SqliteBackend(), PostgresBackend(), SqliteBackend(store::Sync::full), PostgresBackend(store::Sync::full)};
}
}  // namespace

class StorageContract : public ::testing::TestWithParam<StorageBackend> {};

TEST_P(StorageContract, EveryCase) {
    TempDir dir;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::unique_ptr<store::Storage> s = GetParam().fresh(dir, 8, why);
        ASSERT_TRUE(s) << why;
        Board board{*s};
        c.run(board);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageContract, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param.name; });
