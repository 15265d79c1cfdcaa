#pragma once
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <optional>

#include "Core.h"

namespace http {
// One client connection: reads a request under the header and body
// deadlines, hands it to the handler pool, writes the answer and waits,
// under the idle deadline, for the next one.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Core& core, asio::ip::address peer);
    ~Connection();
    void Start();
    // On stop: closes the connection unless a request is in flight.
    void CloseIfIdle();
    asio::any_io_executor executor() { return stream_.get_executor(); }

private:
    void WaitForRequest();
    void ReadHeader();
    void OnHeader(boost::beast::error_code ec);
    void ReadBody();
    void Dispatch();
    // An answer of the transport's own (unknown path, bad or oversized request).
    void AnswerHere(int status, const char* text, bool keepAlive, const std::string& what);
    void AnswerPreflight(bool keepAlive);
    void Write(Response res, bool keepAlive);
    void OnWritten(boost::beast::error_code ec, bool keepAlive);
    void Fail(boost::beast::error_code ec, const char* phase);
    void Close();

    Core& core_;
    asio::ip::address peer_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> answer_;
    unsigned version_ = 11;
    bool inFlight_ = false;  // a whole header has arrived and its answer is not written yet
    bool closed_ = false;
};
}  // namespace http
