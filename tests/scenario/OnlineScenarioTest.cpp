// Whole-game runs with the online services on, against whiskbot-server run
// as its own process on a loopback port.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RequestCheck.h"
#include "Storage.h"
#include "scenario/GameRun.h"
#include "scenario/ServerProcess.h"

namespace {
// Plays the built game against a real server process, both given the same key pair, and compares
// what the game reports with what the server stored. ConfigFor and ServerArgs hand out the pair,
// and Online puts the game on the machine's clock. Tests that depend on answers arriving during
// the run wrap their body in WithinTries, which repeats it in a new folder when they came too
// late. The database is opened directly just after the server has been stopped. The last test
// leaves the game out and sends signed requests itself.
constexpr const char* kKey = "13572468";
constexpr const char* kSecret = "c053369f052f2eaf3cd884b92e3e35b1";

// Both base addresses point at the one server process, which answers the login, version and rank
// requests alike.
std::string ConfigFor(const ServerProcess& s) {
    return nlohmann::json{{"apiBaseUrl", s.base()}, {"rankBaseUrl", s.base()}, {"appKey", kKey}, {"appSecret", kSecret}}
        .dump();
}
// With no versions path the flag is left off entirely rather than passed with an empty value.
std::vector<std::string> ServerArgs(const TempDir& dir, const std::string& versions = "") {
    std::vector<std::string> a = {"--db", dir / "server.db", "--app-key", kKey, "--app-secret", kSecret};
    if (!versions.empty()) a.insert(a.end(), {"--versions", versions});
    return a;
}
// A file that can't be opened reads as an empty string, so a search for expected text in it fails
// as a normal check.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Runs on the machine's clock (no --now): the server checks app_ts.
RunOptions Online(const ServerProcess& s, int frames) {
    RunOptions o = Frames(frames).Config(ConfigFor(s));
    o.now.clear();
    return o;
}
// An empty list counts as done, so callers still check that the requests they expect are there.
bool AllDone(const nlohmann::json& requests) {
    for (const auto& r : requests)
        if (!r["done"].get<bool>()) return false;
    return true;
}
// Answers come in real time while headless frames run as fast as they can:
// a run that ended before its requests were answered (a loaded machine) says
// so by returning false and is run again from a fresh folder, a few times.
template <class Attempt>
void WithinTries(Attempt attempt) {
    // The returned bool just says whether to stop trying. Failed EXPECTs from an attempt stay
    // recorded even if a later one succeeds, so checks that depend on an answer belong after the
    // return false.
    for (int i = 0; i < 4; ++i)
        if (attempt()) return;
    ADD_FAILURE() << "the requests were never answered in time";
}
// The start-up requests (the login, then the version check) answered by the
// frames a script's first step needs them.
const char* kStartAnswered = "30 settle\n90 settle\n150 settle\n199 settle\n";

int CountStatus(const nlohmann::json& requests, const std::string& endpoint, const nlohmann::json& status) {
    int n = 0;
    // Each comparison adds 0 or 1, so a request counts when both its endpoint and its status
    // match.
    for (const auto& r : requests) n += r["endpoint"] == endpoint && r["status"] == status;
    return n;
}
}  // namespace

TEST(OnlineScenario, AutoplayReachesANewBestThatTheServerHoldsAndTheSecretStaysInTheConfig) {
  // The body returns bool, so the ASSERT macros, which return nothing, won't compile here; it uses
  // EXPECT and returns by hand.
  WithinTries([]() -> bool {
    TempDir dir;
    ServerProcess server(dir.str(), ServerArgs(dir));
    EXPECT_GT(server.port(), 0);
    RunOptions o = Online(server, 9000).Screenshot(dir / "shot.png");
    o.extraArgs = "--autoplay";
    GameRun run = RunGame(dir, "", o);
    EXPECT_EQ(run.exitCode, 0);
    // last() on an empty list is undefined behaviour, so the body leaves before reaching it.
    if (run.lines.empty()) return true;
    const nlohmann::json& end = run.last();
    // Must come before the counts below, which would fail for good on an answer that was merely
    // late.
    if (!AllDone(end["requests"])) return false;
    EXPECT_TRUE(end["openUid"].get<bool>());
    EXPECT_EQ(end["stored"]["open_uid"], "(set)") << "the dump never shows the identity";
    EXPECT_EQ(CountStatus(end["requests"], "login", 200), 1) << end["requests"];
    EXPECT_EQ(CountStatus(end["requests"], "version", 200), 1);
    int best = end["bestScore"];
    EXPECT_GT(best, 0) << "autoplay finished no run";
    int uploads = CountStatus(end["requests"], "rank", 200);
    EXPECT_GE(uploads, 1);
    EXPECT_TRUE(GameErrors(end).empty()) << GameErrors(end);
    // The server is stopped before its database file is opened from this process, so the rows read
    // below are final.
    EXPECT_EQ(server.Stop(SIGTERM), 0);

    std::string why;
    std::unique_ptr<store::Storage> store = store::OpenStorage(dir / "server.db", 1, why);
    EXPECT_TRUE(store) << why;
    std::vector<store::RankRow> top;
    if (store) top = store->Top(10).value_or(top);
    EXPECT_EQ(top.size(), 1u);
    if (!top.empty()) {
        // The row must agree with the game's own view: its best score, and one upload for each
        // rank request answered with 200.
        EXPECT_EQ(top[0].best, best);
        EXPECT_EQ(top[0].uploads, uploads);
    }

    // The secret is in no file but the config, not in the output, and not
    // in what the server wrote.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.str())) {
        // The server's database and the game's data share this folder, so one walk covers both
        // sides.
        if (!e.is_regular_file() || e.path().filename() == "config.json") continue;
        EXPECT_EQ(ReadAll(e.path()).find(kSecret), std::string::npos) << e.path();
    }
    for (const auto& line : run.lines) EXPECT_EQ(line.dump().find(kSecret), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "whiskbot.log"));
    return true;
  });
}

TEST(OnlineScenario, SecondStartKeepsItsIdentityAndSendsNoLogin) {
  WithinTries([]() -> bool {
    TempDir dir;
    ServerProcess server(dir.str(), ServerArgs(dir));
    GameRun first = RunGame(dir, kStartAnswered, Online(server, 600));
    // Without an identity from the first run the second would have to log in, so this case is
    // retried instead of judged.
    if (first.lines.empty() || !first.last()["openUid"].get<bool>()) return false;
    // Reusing dir is the point: the second run finds the identity the first one stored there.
    GameRun second = RunGame(dir, "", Online(server, 60));
    EXPECT_FALSE(second.lines.empty());
    if (second.lines.empty()) return true;
    EXPECT_TRUE(second.last()["openUid"].get<bool>());
    for (const auto& r : second.last()["requests"]) EXPECT_NE(r["endpoint"], "login");
    return true;
  });
}

TEST(OnlineScenario, ForcedUpdateBlocksTheStartScreen) {
  WithinTries([]() -> bool {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server is given its path.
    std::ofstream(dir / "versions.json") << R"({"ver_code":9,"ver_name":"9.0","force":true,"title":"新版本",
        "button_desc":"Update","ver_desc":"Version 9 is out. <Update> now & enjoy.",
        "ver_link":"https://example.org/whiskbot","up_type":"page"})";
    ServerProcess server(dir.str(), ServerArgs(dir, dir / "versions.json"));
    RunOptions o = Online(server, 700).Screenshot(dir / "forced.png");
    // The box covers the screen and takes the taps; once it is answered, a
    // tap on the start screen is refused and shows the box again.
    GameRun run = RunGame(dir, kStartAnswered + std::string(R"(
        200 dump
        250 tap Canvas/StartScreen
        300 tap Canvas/uiMessageBox/root/btnOk
        400 dump
        500 tap Canvas/StartScreen
    )"), o);
    EXPECT_EQ(run.exitCode, 0);
    auto dumps = run.dumps();
    // Fewer than three dumps (frames 200, 400 and the exit) means a broken run: this returns true
    // and ends the tries. Three dumps without the offer mean a late answer: it returns false and
    // tries again.
    if (dumps.size() < 3 || dumps[0]["updateOffer"] != "mandatory") return dumps.size() < 3;
    const nlohmann::json& end = run.last();
    EXPECT_EQ(end["updateOffer"], "mandatory");
    EXPECT_EQ(end["fsmState"], "screen") << "entry is refused";
    EXPECT_EQ(end["msgBoxes"]["active"], true);
    EXPECT_EQ(end["msgBoxes"]["title"], "新版本");
    EXPECT_EQ(end["msgBoxes"]["buttons"], nlohmann::json::array({"ok"}));
    // The box was answered at frame 300 and the queue was empty at 400, so what is seen here comes
    // from the tap at 500.
    EXPECT_EQ(end["msgBoxes"]["queued"], 1);
    EXPECT_EQ(dumps[1]["msgBoxes"]["queued"], 0) << "OK answered the first box";
    EXPECT_EQ(dumps[1]["fsmState"], "screen");
    EXPECT_NE(ReadAll(dir / "whiskbot.log").find("open URL: https://example.org/whiskbot"), std::string::npos);
    EXPECT_TRUE(GameErrors(end).empty()) << GameErrors(end);
    return true;
  });
}

TEST(OnlineScenario, OptionalUpdateCanBeClosedAndTheGameEntered) {
  WithinTries([]() -> bool {
    TempDir dir;
    std::ofstream(dir / "versions.json") << R"({"ver_code":2,"ver_name":"2.0","force":false,"title":"New version",
        "button_desc":"Update","ver_desc":"Version 2 is out.","ver_link":"https://example.org/w","up_type":"page"})";
    ServerProcess server(dir.str(), ServerArgs(dir, dir / "versions.json"));
    RunOptions o = Online(server, 700).Screenshot(dir / "optional.png");
    GameRun run = RunGame(dir, kStartAnswered + std::string(R"(
        250 dump
        300 tap Canvas/uiMessageBox/root/btnClose
        400 tap Canvas/StartScreen
        450 query Canvas/uiMessageBox/root
    )"), o);
    EXPECT_EQ(run.exitCode, 0);
    auto dumps = run.dumps();
    // The same rule as in the forced case, with two dumps expected: frame 250 and the exit.
    if (dumps.size() < 2 || dumps[0]["updateOffer"] != "optional") return dumps.size() < 2;
    EXPECT_EQ(dumps[0]["msgBoxes"]["buttons"], nlohmann::json::array({"ok", "close"}));
    EXPECT_EQ(run.last()["msgBoxes"]["queued"], 0);
    EXPECT_EQ(run.last()["fsmState"], "Menu");
    EXPECT_EQ(run.query("Canvas/uiMessageBox/root")["active"], false);
    return true;
  });
}

TEST(OnlineScenario, ServerDatabaseSurvivesAKill) {
    TempDir dir;
    auto signedQuery = [](std::map<std::string, std::string> m) {
        m["app_key"] = kKey;
        m["channel"] = "Android";
        m["device_id"] = "d";
        m["up"] = "ANDROID";
        // The right side is evaluated first, so the signature covers the other fields but not
        // itself. It is made from the raw values; they are percent-encoded afterwards, while the
        // query is built.
        m["app_sign"] = RequestCheck::Sign(m, kSecret);
        std::string q;
        for (const auto& [k, v] : m) q += (q.empty() ? "" : "&") + k + "=" + httplib::detail::encode_query_param(v);
        return q;
    };
    // Raised before each request, so no two carry the same app_ts: the login gets the start value
    // plus 1, the uploads plus 2 to plus 41.
    int64_t ts = RequestCheck::LocalTicksNow();
    std::string openUid;
    {
        ServerProcess server(dir.str(), ServerArgs(dir));
        httplib::Client c(server.base());
        auto r = c.Post(("/whiskbot/api/login/visitor?" + signedQuery({{"app_ts", std::to_string(++ts)}})).c_str());
        ASSERT_TRUE(r);
        openUid = nlohmann::json::parse(r->body)["data"]["open_uid"];
        for (int i = 0; i < 40; ++i) {
            auto u = c.Post(("/whiskbot/api/auth/game/rank?" +
                             signedQuery({{"app_ts", std::to_string(++ts)}, {"open_uid", openUid}}))
                                .c_str(),
                            R"({"start_time":1,"end_time":2,"score":)" + std::to_string(i) + "}", "application/json");
            ASSERT_TRUE(u);
            ASSERT_EQ(u->status, 200);
        }
        // SIGKILL can't be caught, so the server gets no chance to flush or close; whatever
        // survives was written while it was answering.
        int status = server.Stop(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    ServerProcess again(dir.str(), ServerArgs(dir));
    ASSERT_GT(again.port(), 0) << again.Stderr();
    httplib::Client c(again.base());
    auto page = c.Get(("/whiskbot_rank/index.html?open_uid=" + openUid + "&app_key=" + kKey + "&env=prod&language=en")
                          .c_str());
    ASSERT_TRUE(page);
    // The scores sent were 0 to 39 by a single player, hence first place and a best of 39.
    EXPECT_NE(page->body.find("Your place: 1 (your best 39)"), std::string::npos);
    // Stopped before the file is opened here, as in the autoplay test.
    again.Stop(SIGTERM);
    std::string why;
    std::unique_ptr<store::Storage> store = store::OpenStorage(dir / "server.db", 1, why);
    ASSERT_TRUE(store) << why;
    EXPECT_EQ(store->PlaceOf(openUid)->uploads, 40);
}
