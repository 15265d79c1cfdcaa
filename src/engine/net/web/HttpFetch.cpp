// The HTTP client in a browser: the page's fetch through Emscripten, with the
// same interface, limits and results as the libcurl client. The browser
// answers between frames; Poll completes what has arrived.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/net/Http.h"

// Lives on the heap behind the call, so its address and the pointers handed to the fetch stay
// valid until Release. The callbacks only record results here; Poll publishes them to the
// HttpCall.
struct HttpCall::Transfer {
    uint32_t id = 0;
    emscripten_fetch_t* fetch = nullptr;
    HttpRequest request;  // the body and headers must outlive the fetch
    std::vector<const char*> headerList;
    size_t maxBody = 0;
    bool finished = false;
    bool bodyTooLarge = false;
    unsigned short status = 0;
    std::string body;
    std::string error;
};

namespace {
struct Client {
    // Shares ownership, so a request runs to its end even when the sender drops its pointer.
    std::vector<HttpCallPtr> active;
    // Fetch callbacks find their transfer by id, so a call released while
    // its fetch is in flight is never touched again.
    std::unordered_map<uint32_t, HttpCall::Transfer*> byId;
    uint32_t nextId = 1;
    Http::Limits limits;
};

Client& TheClient() {
    static Client client;
    return client;
}

HttpCall::Transfer* Lookup(emscripten_fetch_t* f) {
    auto& byId = TheClient().byId;
    // userData holds the id itself as a number, not a pointer, so a stale one simply finds
    // nothing.
    auto it = byId.find(uint32_t(reinterpret_cast<uintptr_t>(f->userData)));
    return it == byId.end() ? nullptr : it->second;
}

// Clearing the pointer makes a second call harmless, as when Release follows a callback that has
// already closed the fetch.
void Close(HttpCall::Transfer& t) {
    if (t.fetch) emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
}

void OnSuccess(emscripten_fetch_t* f) {
    HttpCall::Transfer* t = Lookup(f);
    if (!t) return;
    t->finished = true;
    t->status = f->status;
    // A body of exactly maxBody bytes is still accepted. It is copied because closing the fetch
    // frees its data.
    if (size_t(f->numBytes) > t->maxBody)
        t->bodyTooLarge = true;
    else
        t->body.assign(f->data, size_t(f->numBytes));
    Close(*t);
}

void OnError(emscripten_fetch_t* f) {
    HttpCall::Transfer* t = Lookup(f);
    if (!t) return;
    t->finished = true;
    // An HTTP error status is still an answer; status 0 is a failed transfer.
    t->status = f->status;
    // A 404 keeps its page as the body and reaches Poll's answered branch, just like a 200.
    if (f->status != 0 && size_t(f->numBytes) <= t->maxBody) t->body.assign(f->data, size_t(f->numBytes));
    if (f->status == 0) t->error = f->statusText[0] ? f->statusText : "request failed";
    Close(*t);
}

void OnProgress(emscripten_fetch_t* f) {
    HttpCall::Transfer* t = Lookup(f);
    if (!t || t->finished) return;
    // The announced total can end an oversized download early; the bytes received so far cover an
    // answer whose total is unknown.
    if (size_t(f->totalBytes) > t->maxBody || size_t(f->dataOffset + f->numBytes) > t->maxBody) {
        t->finished = true;
        t->bodyTooLarge = true;
        Close(*t);
    }
}

void Release(HttpCall& call) {
    if (!call.transfer) return;
    // Unregistered before closing, so a callback raised by the close finds no transfer.
    TheClient().byId.erase(call.transfer->id);
    Close(*call.transfer);
    call.transfer.reset();
}

void Fail(HttpCall& call, std::string why) {
    call.done = true;
    call.answered = false;
    call.body.clear();
    call.error = std::move(why);
}

bool WebUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

// Defined where Transfer is a complete type, which the unique_ptr needs to delete it.
HttpCall::~HttpCall() { Release(*this); }

namespace Http {

Limits& DefaultLimits() { return TheClient().limits; }

HttpCallPtr Send(HttpRequest request) {
    Client& c = TheClient();
    auto call = std::make_shared<HttpCall>();
    // The refused call is already done and never enters active, so a waiter need not depend on
    // Poll.
    if ((request.method != "GET" && request.method != "POST") || !WebUrl(request.url)) {
        Fail(*call, "request could not be set up");
        return call;
    }
    call->transfer = std::make_unique<HttpCall::Transfer>();
    HttpCall::Transfer& t = *call->transfer;
    t.id = c.nextId++;
    t.request = std::move(request);
    // Copied per request: changing the limits later affects only new requests.
    t.maxBody = c.limits.maxBodyBytes;
    // Names and values alternate, ended by a null pointer. The pointers refer to the strings in
    // t.request, so the request has to be moved there first and stay unchanged.
    for (const auto& [name, value] : t.request.headers) {
        t.headerList.push_back(name.c_str());
        t.headerList.push_back(value.c_str());
    }
    t.headerList.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, t.request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    attr.userData = reinterpret_cast<void*>(uintptr_t(t.id));
    // The browser has no separate connect timeout: the total bounds both.
    attr.timeoutMSecs = unsigned(std::max(0L, c.limits.totalTimeoutMs));
    attr.requestHeaders = t.headerList.data();
    if (t.request.method == "POST") {
        attr.requestData = t.request.body.data();
        attr.requestDataSize = t.request.body.size();
    }
    // Registered before the fetch starts, so that its callbacks can find the transfer.
    c.byId[t.id] = &t;
    t.fetch = emscripten_fetch(&attr, t.request.url.c_str());
    if (!t.fetch) {
        // Destroys t and removes its id; t must not be used after this.
        Release(*call);
        Fail(*call, "request could not be started");
        return call;
    }
    c.active.push_back(call);
    return call;
}

void Poll() {
    Client& c = TheClient();
    for (const HttpCallPtr& call : c.active) {
        HttpCall::Transfer* t = call->transfer.get();
        if (!t || !t->finished) continue;
        // Tested before the status, because an oversized answer may also carry a status such as
        // 200.
        if (t->bodyTooLarge) {
            // The limit is copied out first, as Release destroys the transfer that t points to.
            // The error text below is saved for the same reason.
            size_t max = t->maxBody;
            Release(*call);
            Fail(*call, "answer body over " + std::to_string(max) + " bytes");
        } else if (t->status != 0) {
            call->status = t->status;
            call->body = std::move(t->body);
            call->answered = true;
            call->done = true;
            Release(*call);
        } else {
            std::string why = t->error;
            Release(*call);
            Fail(*call, why);
        }
    }
    // Removed only after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(c.active, [](const HttpCallPtr& call) { return call->done; });
}

void CancelAll() {
    Client& c = TheClient();
    // Also cancels a request whose fetch has finished but which Poll has not completed yet; its
    // answer is dropped.
    for (const HttpCallPtr& call : c.active) {
        Release(*call);
        Fail(*call, "cancelled");
    }
    c.active.clear();
}

// Counts finished fetches too, until Poll completes them.
size_t InFlight() { return TheClient().active.size(); }

}  // namespace Http
