/*
 * Turns the game's HTTP requests into calls on GameApi and its results into JSON or HTML answers.
 * Start opens the storage, builds GameApi on it, loads the versions, registers the routes and
 * binds; Run then blocks until the server is stopped. Signed endpoints go through Checked first,
 * then pass GameApi's result to Refused, and write the success answer only if both let the request
 * through. Rank uploads are answered later from a callback, while the other handlers fill their
 * response before returning. Log feeds the shared metrics as well as the request log.
 */
#include "ApiServer.h"

#include <fstream>
#include <sstream>
#include <limits>
#include <thread>

#include "RankPage.h"
#include "RequestCheck.h"
#include "http/LogLine.h"
#include "protocol/ApiProtocol.h"

namespace {
using namespace ApiProtocol;
// Used both to register the picture routes and to cut the name back out of the path in Art, so the
// two cannot drift apart.
const std::string kArtPrefix = "/whiskbot_rank/art/";
constexpr size_t kMaxRankBody = 4096;

// An answer carries two codes: the HTTP status and the game's own status in the JSON. A null data
// leaves the "data" member out altogether.
void Answer(http::Response& res, int http, int status, const std::string& msg, nlohmann::json data = nullptr) {
    nlohmann::json j;
    j["status"] = status;
    j["msg"] = msg;
    if (!data.is_null()) j["data"] = std::move(data);
    res.status = http;
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would throw from dump.
    res.set_content(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// A whole number member within [lo, hi]; false when missing or of another type.
bool IntMember(const nlohmann::json& j, const char* k, int64_t lo, int64_t hi, int64_t& out) {
    auto it = j.find(k);
    // Unsigned values count as integers here too, but 3.0 is a float and is refused.
    if (it == j.end() || !it->is_number_integer()) return false;
    // Without this check 9223372036854775808 would turn negative in the conversion below and could
    // pass the range test.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return false;
    // out is written even when the range test then fails, so callers may use it only after a true
    // result.
    out = it->get<int64_t>();
    return out >= lo && out <= hi;
}
}  // namespace

// Without a clock argument the server uses its own systemClock_. The chosen clock serves both the
// request check and GameApi.
ApiServer::ApiServer(ServerConfig config, ServerClock* clock)
    : config_(std::move(config)), clock_(clock ? *clock : systemClock_) {}
// The handlers that use the storage end first; then the storage, whose
// writers answer what they still hold through connections the HTTP servers
// own; then the servers.
ApiServer::~ApiServer() {
    // Either pointer can be null: http_ when Start failed early, admin_ when no admin host is
    // configured.
    for (http::Server* s : {http_.get(), admin_.get()})
        if (s) s->JoinHandlers();
    // GameApi was built on a reference to the storage, so it has to go first.
    api_.reset();
    storage_.reset();
}

// The metrics are updated before logRequests is looked at, so a server with logging off still
// counts. kServerError counts as a store error, any other status but kOk as a refusal. A written
// line looks like "rank: HTTP 200 status 1000 score 12".
void ApiServer::Log(const char* endpoint, int http, int status, const std::string& note) {
    if (status == kServerError)
        metrics_.StoreError();
    else if (status != kOk)
        metrics_.Refusal(status);
    if (!config_.logRequests) return;
    http::WriteLogLine(std::string(endpoint) + ": HTTP " + std::to_string(http) + " status " + std::to_string(status) +
                       (note.empty() ? "" : " ") + note);
}

// Stops at the first failure with the reason in why; whatever was already built stays until the
// destructor. Binding comes last, so the routes and everything they use exist before the first
// connection.
bool ApiServer::Start(std::string& why) {
    storage_ = store::OpenStorage(config_.dbFile, config_.threads, why, config_.sync);
    if (!storage_) {
        why = "database " + store::Printable(config_.dbFile) + ": " + why;
        return false;
    }
    // Pruning old signatures blocks; it runs on the handlers' pool, never on
    // the I/O thread an upload arrives on.
    api_ = std::make_unique<GameApi>(*storage_, clock_, [this](std::function<void()> task) {
        // http_ is still null when this lambda is created. That works because it is dereferenced
        // only when a task is handed over, so GameApi must not defer anything while it is being
        // constructed.
        http_->Defer(std::move(task));
    });
    if (!versions_.Load(config_.versionsFile, why)) {
        why = "versions file " + config_.versionsFile + ": " + why;
        return false;
    }
    http_ = std::make_unique<http::Server>(config_.limits, config_.threads, metrics_, config_.logRequests);
    http_->Route("POST", kLoginPath, "login", [this](const auto& q, auto& r) { Login(q, r); });
    // The only asynchronous route: the handler receives a reply it may keep and send after it has
    // returned.
    http_->RouteAsync("POST", kRankPath, "rank", [this](const auto& q, auto r) { Rank(q, std::move(r)); });
    http_->Route("GET", kVersionPath, "version", [this](const auto& q, auto& r) { Version(q, r); });
    http_->Route("GET", kRankPagePath, "rank_page", [this](const auto& q, auto& r) { Page(q, r); });
    // The page's pictures, each by its own fixed path.
    for (const std::string& name : RankPage::ArtNames())
        http_->Route("GET", kArtPrefix + name, "rank_art", [this](const auto& q, auto& r) { Art(q, r); });
    // The health and metrics routes go on exactly one server: the admin server if an admin host is
    // set, otherwise the game server itself.
    http::Server* ops = http_.get();
    if (!config_.adminHost.empty()) {
        admin_ = std::make_unique<http::Server>(config_.limits, 1, metrics_, config_.logRequests);
        ops = admin_.get();
    }
    ops->Route("GET", "/healthz", "healthz", [this](const auto& q, auto& r) { Health(q, r); });
    ops->Route("GET", "/metrics", "metrics", [this](const auto& q, auto& r) { Metrics(q, r); });
    if (!http_->Bind(config_.host, config_.port, why)) return false;
    // Read back after binding, since a configured port of 0 is replaced by the one the system
    // chose.
    port_ = http_->port();
    return !admin_ || admin_->Bind(config_.adminHost, config_.adminPort, why);
}

// The calling thread serves the game while the admin server runs on a second thread. StopOnSignals
// reaches only http_, so once that returns the admin server is stopped here; without that the join
// would wait forever.
void ApiServer::Run() {
    std::thread admin;
    if (admin_) admin = std::thread([this] { admin_->Run(); });
    http_->Run();
    if (admin_) {
        admin_->Stop();
        admin.join();
    }
}

// Needs a Start that got as far as creating http_, as does StopOnSignals.
void ApiServer::Stop() {
    http_->Stop();
    if (admin_) admin_->Stop();
}

// False before http_ exists, so another thread can poll it once Start has returned.
bool ApiServer::Running() const { return http_ && http_->Running(); }
void ApiServer::StopOnSignals() { http_->StopOnSignals(); }

// On true, params is filled and res is untouched. On false, the refusal is already written to res
// and logged, so the caller only has to return, or send res if its reply is asynchronous.
bool ApiServer::Checked(const char* endpoint, const http::Request& req, http::Response& res,
                        const std::vector<std::string>& required, std::map<std::string, std::string>& params) {
    RequestCheck::Result r =
        RequestCheck::Check(req.params, required, config_, clock_.LocalTicks(), params);
    int http = 200, status = kOk;
    switch (r.verdict) {
        case RequestCheck::Verdict::ok: return true;
        // The only verdict that changes the HTTP status; the others stay at 200 and tell the
        // client the reason through the status in the body.
        case RequestCheck::Verdict::malformed: http = 400, status = kMalformed; break;
        case RequestCheck::Verdict::unknownKey: status = kUnknownKey; break;
        case RequestCheck::Verdict::badSign: status = kBadSign; break;
        case RequestCheck::Verdict::stale: status = kStale; break;
    }
    Refuse(endpoint, res, http, status, r.why);
    return false;
}

void ApiServer::Refuse(const char* endpoint, http::Response& res, int http, int status, const std::string& why) {
    Answer(res, http, status, why);
    Log(endpoint, http, status, "refused: " + why);
}

// Returns true when res now holds an error and the handler must stop. The why text reaches the
// client only for badRankData; a storage failure is answered as "server error" while the log says
// "database failure".
bool ApiServer::Refused(const char* endpoint, http::Response& res, GameApi::Result result, const std::string& why) {
    switch (result) {
        case GameApi::Result::ok: return false;
        case GameApi::Result::replayed: Refuse(endpoint, res, 200, kReplayed, "replayed request"); break;
        case GameApi::Result::unknownPlayer: Refuse(endpoint, res, 200, kUnknownPlayer, "unknown open_uid"); break;
        case GameApi::Result::badRankData: Refuse(endpoint, res, 200, kBadRankData, why); break;
        case GameApi::Result::failed:
            Answer(res, 500, kServerError, "server error");
            Log(endpoint, 500, kServerError, "database failure");
            break;
    }
    return true;
}

void ApiServer::Login(const http::Request& req, http::Response& res) {
    std::map<std::string, std::string> p;
    if (!Checked("login", req, res, {}, p)) return;
    GameApi::Identity id;
    // app_sign is passed along so that a signature used before can come back as replayed. A
    // parameter missing from p reads as an empty string.
    if (Refused("login", res, api_->Login(p["app_sign"], p["device_id"], p["channel"], id))) return;
    Answer(res, 200, kOk, "ok", {{"open_uid", id.openUid}, {"uid", id.uid}});
    Log("login", 200, kOk, "new visitor");
}

void ApiServer::Rank(const http::Request& req, http::Reply reply) {
    http::Response res;
    std::map<std::string, std::string> p;
    if (!Checked("rank", req, res, {"open_uid"}, p)) return reply.Send(std::move(res));
    // Sends the reply and moves res away, so each use must be followed by a return.
    auto refuse = [&](int http, int status, const std::string& why) {
        Refuse("rank", res, http, status, why);
        reply.Send(std::move(res));
    };
    // Tested before parsing, so a large body costs no JSON work: 4096 bytes pass, 4097 are
    // refused.
    if (req.body.size() > kMaxRankBody) return refuse(400, kMalformed, "body over 4 KB");
    // With exceptions off, invalid JSON gives a discarded value, which the next condition turns
    // into a 400.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    GameApi::RankData data;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    // Both times may be any 64-bit integer, while score must fit in 32 bits: 2147483647 passes and
    // 2147483648 is refused. GameApi judges whether the values make sense and reports badRankData.
    if (body.is_discarded() || !body.is_object() || !IntMember(body, "start_time", kMin, kMax, data.start_time) ||
        !IntMember(body, "end_time", kMin, kMax, data.end_time) ||
        !IntMember(body, "score", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                   data.score))
        return refuse(400, kMalformed, "body must be {start_time, end_time, score} with whole numbers");
    // The callback can run after Rank has returned, so it holds copies of the reply and the score
    // and no reference to req, p or data. It also uses this, which is why the destructor ends the
    // storage before the servers.
    api_->UploadThen(p["app_sign"], p["open_uid"], data,
                     [this, reply, score = data.score](GameApi::Result result, const std::string& why) {
                         // The accepted answer is the same for every upload, so its JSON is built
                         // once, on first use, and copied from then on. Initialisation of a static
                         // local is thread-safe.
                         static const http::Response kAccepted = [] {
                             http::Response ok;
                             Answer(ok, 200, kOk, "ok");
                             return ok;
                         }();
                         http::Response out;
                         if (!Refused("rank", out, result, why)) {
                             out = kAccepted;
                             Log("rank", 200, kOk, "score " + std::to_string(score));
                         }
                         reply.Send(std::move(out));
                     });
}

void ApiServer::Version(const http::Request& req, http::Response& res) {
    std::map<std::string, std::string> p;
    if (!Checked("version", req, res, {"ver_code", "ver_name"}, p)) return;
    const std::string& code = p["ver_code"];
    // At most 12 digits and nothing else, so std::stoll below can neither throw nor overflow; a
    // sign, as in "-1", is refused too.
    if (code.empty() || code.size() > 12 || code.find_first_not_of("0123456789") != std::string::npos)
        return Refuse("version", res, 400, kMalformed, "ver_code is not a number");
    if (Refused("version", res, api_->See(p["app_sign"]))) return;
    std::optional<Versions::Latest> latest = versions_.Current();
    nlohmann::json data;
    // Strictly newer only: with 121 as the latest, code 120 is offered the update and 121 is not.
    // Without a latest version the answer is also "no update".
    if (latest && latest->ver_code > std::stoll(code)) {
        data = {{"update_flag", true},         {"force_flag", latest->force ? 1 : 0},
                {"title", latest->title},      {"button_desc", latest->button_desc},
                {"ver_desc", latest->ver_desc}, {"ver_link", latest->ver_link},
                {"up_type", latest->up_type},  {"ver_code", latest->ver_code},
                {"ver_name", latest->ver_name}};
    } else {
        data = {{"update_flag", false}, {"force_flag", 0}};
    }
    Answer(res, 200, kOk, "ok", data);
    Log("version", 200, kOk, data["update_flag"].get<bool>() ? "update offered" : "no update");
}

// Answers with HTML even on errors, so it writes its responses itself instead of going through
// Checked and Refuse.
void ApiServer::Page(const http::Request& req, http::Response& res) {
    std::string key = req.get_param_value("app_key");
    if (key != config_.appKey) {
        res.status = 400;
        res.set_content("<!DOCTYPE html><html><body><p>unknown app_key</p></body></html>\n", "text/html; charset=utf-8");
        Log("rank page", 400, kUnknownKey, "refused: unknown app_key");
        return;
    }
    std::string openUid = req.get_param_value("open_uid");
    // Only the exact value "cn" selects Chinese; a missing or different language gives the other
    // text.
    bool chinese = req.get_param_value("language") == "cn";
    // An empty result means the storage failed and becomes a 500.
    std::optional<RankView> view = api_->Page(openUid);
    if (!view) {
        res.status = 500;
        res.set_content("<!DOCTYPE html><html><body><p>server error</p></body></html>\n", "text/html; charset=utf-8");
        Log("rank page", 500, kServerError, "database failure");
        return;
    }
    res.set_content(RankPage::Render(*view, chinese), "text/html; charset=utf-8");
    Log("rank page", 200, kOk, "");
}

void ApiServer::Health(const http::Request&, http::Response& res) {
    bool up = storage_->Healthy();
    res.status = up ? 200 : 503;
    res.set_content(up ? "ok\n" : "store unreachable\n", "text/plain");
    // A failed probe is logged as kServerError, so each one also raises the store error count.
    Log("healthz", res.status, up ? kOk : kServerError, up ? "" : "store unreachable");
}

void ApiServer::Metrics(const http::Request&, http::Response& res) {
    // The content type is that of the Prometheus text format. Render runs before this request's
    // own Log call.
    res.set_content(metrics_.Render(), "text/plain; version=0.0.4");
    Log("metrics", 200, kOk, "");
}

// Only the page's own pictures, by a fixed list of names.
void ApiServer::Art(const http::Request& req, http::Response& res) {
    // The min keeps substr from throwing when the path is shorter than the prefix.
    const std::string file = RankPage::ArtPath(req.path.substr(std::min(req.path.size(), kArtPrefix.size())));
    // An empty name fails to open just like a missing file, so both end in the 404 below.
    std::ifstream in(file.empty() ? std::string() : config_.artDir + "/" + file, std::ios::binary);
    if (!in) {
        res.status = 404;
        Log("rank art", 404, 0, "no such picture");
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Clients may keep a picture for 86400 s, one day, so a replaced file can take that long to
    // show up.
    res.headers.push_back({"Cache-Control", "max-age=86400"});
    res.set_content(bytes.str(), "image/png");
}
