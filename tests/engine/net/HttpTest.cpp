/*
 * HTTP calls are sent to small servers on the loopback address, and each is followed through the
 * HttpCall that Send returns. A call moves to done while Http::Poll runs, which Await does in a
 * loop and the app does in its frames. Once it is done, answered tells a reply of any status from
 * a failure, which leaves its reason in error. The tests cover limits on redirects, body size,
 * methods and schemes, and cancelling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "services/LoopbackServers.h"

namespace {
// Polls until the call completes or the wall-clock bound passes.
bool Await(const HttpCallPtr& call, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!call->done && std::chrono::steady_clock::now() < end) {
        // Calls complete only through polling, so sleeping alone would run into the time limit.
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return call->done;
}

HttpCallPtr Get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return Http::Send(r);
}

// /hop/N redirects to /hop/N-1 until /hop/0, which answers "arrived".
void Hops(const httplib::Request& q, httplib::Response& r) {
    // rfind with position 0 tests for a prefix, and substr(5) then skips "/hop/" to reach the
    // number.
    if (q.path.rfind("/hop/", 0) == 0) {
        int n = std::stoi(q.path.substr(5));
        if (n == 0)
            r.set_content("arrived", "text/plain");
        else
            r.set_redirect("/hop/" + std::to_string(n - 1));
    } else if (q.path == "/ftp") {
        r.set_redirect("ftp://127.0.0.1/x");
    } else if (q.path.rfind("/size/", 0) == 0) {
        r.set_content(std::string(std::stoul(q.path.substr(6)), 'x'), "text/plain");
    } else {
        // Any other path echoes method, body and X-Test header under an error status, which shows
        // that such a status still counts as an answer.
        r.status = 418;
        r.set_content(q.method + " " + q.body + " " + q.get_header_value("X-Test"), "text/plain");
    }
}
}  // namespace

TEST(Http, PostCarriesBodyAndHeadersAndAnyStatusIsAnAnswer) {
    ScriptedServer s(Hops);
    HttpRequest r;
    r.method = "POST";
    r.url = s.base() + "/echo";
    r.body = R"({"a":1})";
    r.headers = {{"X-Test", "yes"}};
    HttpCallPtr call = Http::Send(r);
    EXPECT_FALSE(call->done) << "nothing completes before a poll";
    ASSERT_TRUE(Await(call));
    EXPECT_TRUE(call->answered);
    EXPECT_EQ(call->status, 418);
    EXPECT_EQ(call->body, R"(POST {"a":1} yes)");
}

TEST(Http, AtMostThreeRedirectsAndOnlyToWebAddresses) {
    ScriptedServer s(Hops);
    // /hop/3 goes through 2 and 1 to 0, which is three redirects; /hop/4 needs a fourth and fails.
    HttpCallPtr three = Get(s.base() + "/hop/3"), four = Get(s.base() + "/hop/4"), ftp = Get(s.base() + "/ftp");
    ASSERT_TRUE(Await(three) && Await(four) && Await(ftp));
    EXPECT_TRUE(three->answered);
    EXPECT_EQ(three->body, "arrived");
    EXPECT_FALSE(four->answered);
    EXPECT_FALSE(four->error.empty());
    EXPECT_FALSE(ftp->answered);
}

TEST(Http, BodiesOverOneMegabyteAreCutOffAsAnError) {
    ScriptedServer s(Hops);
    // 1048576 is 1024 * 1024. A body of exactly that size passes; one byte more gives an error
    // naming the limit and an empty body, not a shortened one.
    HttpCallPtr fits = Get(s.base() + "/size/1048576"), over = Get(s.base() + "/size/1048577");
    ASSERT_TRUE(Await(fits) && Await(over));
    EXPECT_TRUE(fits->answered);
    EXPECT_EQ(fits->body.size(), 1048576u);
    EXPECT_FALSE(over->answered);
    EXPECT_TRUE(over->body.empty());
    EXPECT_NE(over->error.find("1048576"), std::string::npos) << over->error;
}

TEST(Http, OnlyGetAndPostAndWebSchemesAreSent) {
    HttpRequest put;
    put.method = "PUT";
    put.url = "http://127.0.0.1:9/";
    HttpCallPtr a = Http::Send(put), b = Get("file:///etc/hostname");
    // A refused method is finished as soon as Send returns, with no poll.
    EXPECT_TRUE(a->done);
    EXPECT_FALSE(a->answered);
    ASSERT_TRUE(Await(b));
    EXPECT_FALSE(b->answered);
    EXPECT_TRUE(b->body.empty());
}

// A routine awaiting a request resumes on the routine pass after it
// completes; quitting with one in flight cancels it cleanly.
class RoutineWaiter : public Component {
public:
    // The call is taken by value so that the coroutine keeps its own copy while suspended; a
    // reference could dangle by the time it resumes.
    Routine Wait(HttpCallPtr call) {
        co_await WaitForRequest{call};
        resumedWith = call->status;
    }
    // Stays at -1 until the routine resumes, which is what the test loop waits on.
    long resumedWith = -1;
};

TEST_F(AppTest, RoutinesAwaitRequestsAndQuitCancelsTheRest) {
    ScriptedServer quick(Hops);
    ScriptedServer stuck([](const httplib::Request&, httplib::Response& r) { r.set_content("late", "text/plain"); },
                         true);
    auto* waiter = GameObject::Create("waiter")->AddComponent<RoutineWaiter>();
    HttpCallPtr fast = Get(quick.base() + "/echo");
    StartRoutine(waiter, waiter->Wait(fast));
    HttpCallPtr slow = Get(stuck.base() + "/x");
    // Nothing in this test calls Http::Poll, so the fast call can complete only through the app's
    // frames. The pass limit ends the loop if the routine never resumes.
    for (int i = 0; i < 5000 && waiter->resumedWith < 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(waiter->resumedWith, 418);
    EXPECT_FALSE(slow->done);
    EXPECT_EQ(Http::InFlight(), 1u);
    Http::CancelAll();  // what the app does as it closes
    // CancelAll finishes the call itself, with no further poll or frame.
    EXPECT_TRUE(slow->done);
    EXPECT_FALSE(slow->answered);
    EXPECT_EQ(slow->error, "cancelled");
    EXPECT_EQ(Http::InFlight(), 0u);
}

TEST(Http, ConnectionRefusedIsAnError) {
    // Nothing listens on this port, so the call ends without an answer, unlike the 418 replies
    // above.
    HttpCallPtr c = Get("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/");
    ASSERT_TRUE(Await(c));
    EXPECT_FALSE(c->answered);
    EXPECT_FALSE(c->error.empty());
}
