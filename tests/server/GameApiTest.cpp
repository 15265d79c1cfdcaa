/*
 * Exercises GameApi without HTTP, on a real storage file and with a clock that moves only when a
 * test moves it. Signatures here are plain made-up strings, since GameApi only has to tell whether
 * it has seen one before. Player and Upload draw them from one shared counter, so no helper call
 * is mistaken for a replay of another.
 */
#include <gtest/gtest.h>

#include "GameApi.h"
#include "StorageBackends.h"

namespace {
class HandClock : public ServerClock {
public:
    int64_t NowMicros() override { return now; }
    // The clock is kept in microseconds and a tick is 100 ns, hence ten ticks for each.
    int64_t LocalTicks() override { return now * 10; }
    int64_t now = 1'700'000'000'000'000;
};
constexpr int64_t kMinute = 60'000'000;
}  // namespace

class GameApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        storage = store::OpenStorage(dir / "api.db", 2, why);
        ASSERT_TRUE(storage) << why;
        api = std::make_unique<GameApi>(*storage, clock);
    }
    std::string Player() {
        GameApi::Identity id;
        EXPECT_EQ(api->Login("login-" + std::to_string(++signs), "dev", "Android", id), GameApi::Result::ok);
        return id.openUid;
    }
    GameApi::Result Upload(const std::string& openUid, int64_t score) {
        std::string why;
        // Moves on by a millisecond, so no two uploads happen at the same time.
        clock.now += 1000;
        return api->Upload("up-" + std::to_string(++signs), openUid, {1, 2, score}, why);
    }

    TempDir dir;
    HandClock clock;
    std::unique_ptr<store::Storage> storage;
    // Declared after the storage and the clock it is built on, so it is destroyed before them.
    std::unique_ptr<GameApi> api;
    int signs = 0;
};

TEST_F(GameApiTest, ASignatureIsRememberedForTwentyMinutesThroughPrunes) {
    ASSERT_EQ(api->See("s1"), GameApi::Result::ok);
    const int64_t seen = clock.now;
    // Each later request is over a minute after the last prune, so each prunes.
    for (int64_t at : {2 * kMinute, 10 * kMinute, 19 * kMinute, 20 * kMinute - 1}) {
        clock.now = seen + at;
        ASSERT_EQ(api->See("other-" + std::to_string(at)), GameApi::Result::ok);
        // Being refused does not renew the signature's time. Otherwise s1, last tried just before
        // minute 20, would still be remembered at minute 22.
        EXPECT_EQ(api->See("s1"), GameApi::Result::replayed) << at / kMinute << " minutes after";
    }
    clock.now = seen + 22 * kMinute;
    ASSERT_EQ(api->See("late"), GameApi::Result::ok);
    EXPECT_EQ(api->See("s1"), GameApi::Result::ok) << "forgotten once it can no longer pass the clock check";
}

TEST_F(GameApiTest, BadRankDataIsRefusedBeforeTheStore) {
    std::string p = Player();
    const struct {
        GameApi::RankData data;
        const char* why;
    } cases[] = {{{1, 2, -1}, "score below 0"}, {{3, 2, 5}, "start_time after end_time"}};
    // Both refused uploads and the good one after them use the same signature; had a refusal
    // recorded it, the last would come back as replayed.
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(api->Upload("bad", p, c.data, why), GameApi::Result::badRankData);
        EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(storage->PlaceOf(p)->uploads, 0);
    std::string why;
    EXPECT_EQ(api->Upload("bad", p, {1, 2, 4}, why), GameApi::Result::ok) << "the refusals kept no signature";
}

TEST_F(GameApiTest, PageHoldsTheTopAndTheOwnPlaceWithItsNeighbours) {
    std::vector<std::string> players;
    for (int i = 0; i < 105; ++i) players.push_back(Player());
    // Player i scores 1000 - i: places follow the order of creation.
    for (int i = 0; i < 105; ++i) ASSERT_EQ(Upload(players[size_t(i)], 1000 - i), GameApi::Result::ok);
    // Index 102 scored 898 and is 103rd of 105, so exactly two players remain below it, at places
    // 104 and 105.
    std::optional<RankView> view = api->Page(players[102]);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->top.size(), 100u);
    EXPECT_EQ(view->top.front().best, 1000);
    EXPECT_EQ(view->top.back().place, 100);
    EXPECT_EQ(view->own.place, 103);
    EXPECT_EQ(view->own.best, 1000 - 102);
    ASSERT_EQ(view->above.size(), 2u);
    ASSERT_EQ(view->below.size(), 2u);
    EXPECT_EQ(view->above[0].place, 101);
    EXPECT_EQ(view->above[0].best, 1000 - 100);
    EXPECT_EQ(view->below[1].place, 105);
    EXPECT_EQ(view->below[1].best, 1000 - 104);

    std::optional<RankView> anonymous = api->Page("");
    ASSERT_TRUE(anonymous);
    EXPECT_FALSE(anonymous->own.known);
    EXPECT_TRUE(anonymous->above.empty());
}
