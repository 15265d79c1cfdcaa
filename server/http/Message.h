#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One request and its answer as the handlers see them: the transport has
// already split the target and decoded the parameters.
namespace http {
struct Request {
    std::string method;
    std::string path;
    // Query parameters, then those of an urlencoded form body, in arrival
    // order with every repetition kept.
    std::vector<std::pair<std::string, std::string>> params;
    std::string body;

    // The first value given for key; empty when it is absent.
    std::string get_param_value(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        return {};
    }
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";  // none when empty
    std::vector<std::pair<std::string, std::string>> headers;  // further header fields

    void set_content(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
};

// The answer to a request whose handler failed.
inline Response ServerError() {
    Response out;
    out.status = 500;
    out.set_content("server error\n", "text/plain");
    return out;
}

// The way back to one request's client, for a handler that answers later
// from another thread. Copies share it: the first Send answers, later ones
// do nothing, and when the last copy goes unanswered the client gets a 500.
class Reply {
public:
    using Sink = std::function<void(Response)>;
    explicit Reply(Sink sink) : state_(std::make_shared<State>(std::move(sink))) {}
    void Send(Response res) const { state_->Send(std::move(res)); }

private:
    struct State {
        explicit State(Sink s) : sink(std::move(s)) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { Send(ServerError()); }
        void Send(Response res) {
            if (!sent.exchange(true)) sink(std::move(res));
        }
        Sink sink;
        std::atomic<bool> sent{false};
    };
    std::shared_ptr<State> state_;
};
}  // namespace http
