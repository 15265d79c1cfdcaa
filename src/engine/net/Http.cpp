/*
 * Sends requests through one shared curl multi handle and moves them on whenever Poll runs. Send
 * gives each HttpCall a Transfer, which holds the curl handle and the data it points at, and puts
 * the call in the active list. Poll lets curl work and matches finished handles to calls; Finish
 * then records the answer or the error and frees the transfer. A call without a transfer is
 * therefore one that curl no longer knows.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Log.h"

struct HttpCall::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;  // the body and headers must outlive the transfer
    size_t maxBody = 0;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {
struct Client {
    CURLM* multi = nullptr;
    std::vector<HttpCallPtr> active;
    Http::Limits limits;

    ~Client();
};

// Sets curl up on first use. If curl_multi_init fails, multi stays null and Send completes the
// request with an error.
Client& TheClient() {
    static Client client;
    if (!client.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        client.multi = curl_multi_init();
    }
    return client;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* call = static_cast<HttpCall*>(user);
    size_t n = size * count;
    // A body of exactly maxBody bytes still passes: with a limit of 1000 and 900 bytes stored, a
    // piece of 100 is appended and one of 101 stops the transfer.
    if (call->body.size() + n > call->transfer->maxBody) {
        call->transfer->bodyTooLarge = true;
        return 0;  // aborts the transfer with a write error
    }
    call->body.append(data, n);
    return n;
}

// The handle leaves the multi before its cleanup, as curl requires, and the Transfer goes last
// because the handle points into its body, headers and error buffer. The reset makes a second
// release do nothing.
void ReleaseFrom(CURLM* multi, HttpCall& call) {
    HttpCall::Transfer* t = call.transfer.get();
    if (!t) return;
    if (t->easy) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_slist_free_all(t->headers);
    call.transfer.reset();
}

// Only calls with a transfer touch the client, and those are all in its
// active list, which the client releases before it goes.
void Release(HttpCall& call) {
    if (call.transfer) ReleaseFrom(TheClient().multi, call);
}

void Fail(HttpCall& call, std::string why) {
    call.done = true;
    call.answered = false;
    // Drops what had arrived so far, so an unanswered call does not show half a body.
    call.body.clear();
    call.error = std::move(why);
}

bool Configure(CURL* e, HttpCall& call, const Http::Limits& limits) {
    HttpCall::Transfer& t = *call.transfer;
    const HttpRequest& r = t.request;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
    // Never raise signals for timeouts: the game owns the process's signals.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // This refuses an answer whose declared length is too large; WriteBody counts the bytes that
    // really arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    // A game sends a handful of requests a run: close each connection when
    // its request is done rather than keep idle sockets (and server threads)
    // waiting on a connection cache.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    // The raw pointer holds because the active list shares ownership of the call, even if the
    // caller drops its own.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &call);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
        // curl keeps this pointer without copying the text, so it must be the Transfer's own
        // string. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
    } else if (r.method != "GET") {
        return false;
    }
    for (const auto& [name, value] : r.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" wait on POST bodies.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return ok;
}

void Finish(HttpCall& call, CURLcode code) {
    HttpCall::Transfer& t = *call.transfer;
    if (code == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &call.status);
        call.answered = true;
        call.done = true;
    } else if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // Stopping in WriteBody reaches here as a plain write error, so the flag is what tells an
        // oversized body apart.
        Fail(call, "answer body over " + std::to_string(t.maxBody) + " bytes");
    } else {
        // Copies the text into the call before Release frees the buffer it sits in.
        Fail(call, t.errorText[0] ? t.errorText : curl_easy_strerror(code));
    }
    Release(call);
}
}  // namespace

Client::~Client() {
    // Passes its own multi, since TheClient() would reach for the object being destroyed.
    for (const HttpCallPtr& call : active) ReleaseFrom(multi, *call);
    active.clear();
    if (multi) curl_multi_cleanup(multi);
}

HttpCall::~HttpCall() { Release(*this); }

namespace Http {

Limits& DefaultLimits() { return TheClient().limits; }

HttpCallPtr Send(HttpRequest request) {
    Client& c = TheClient();
    auto call = std::make_shared<HttpCall>();
    call->transfer = std::make_unique<HttpCall::Transfer>();
    call->transfer->request = std::move(request);
    // The limit is fixed at sending; later changes to DefaultLimits apply to new requests.
    call->transfer->maxBody = c.limits.maxBodyBytes;
    CURL* e = c.multi ? curl_easy_init() : nullptr;
    call->transfer->easy = e;
    if (!e || !Configure(e, *call, c.limits)) {
        Release(*call);
        Fail(*call, "request could not be set up");
        return call;
    }
    if (curl_multi_add_handle(c.multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        // Already cleaned up and never added to the multi, so Release must not see the handle.
        call->transfer->easy = nullptr;
        Release(*call);
        Fail(*call, "request could not be started");
        return call;
    }
    c.active.push_back(call);
    return call;
}

void Poll() {
    Client& c = TheClient();
    if (c.active.empty()) return;
    int running = 0;
    curl_multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // A call finished earlier in this pass stays listed without a transfer, hence the null
        // check. Removal waits until no loop walks the list.
        for (const HttpCallPtr& call : c.active)
            if (call->transfer && call->transfer->easy == msg->easy_handle) {
                Finish(*call, msg->data.result);
                break;
            }
    }
    std::erase_if(c.active, [](const HttpCallPtr& call) { return call->done; });
}

void CancelAll() {
    Client& c = TheClient();
    for (const HttpCallPtr& call : c.active) {
        Release(*call);
        Fail(*call, "cancelled");
    }
    c.active.clear();
}

size_t InFlight() { return TheClient().active.size(); }

}  // namespace Http
