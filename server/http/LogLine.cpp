#include "LogLine.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "protocol/Hex.h"

namespace http {
std::string EscapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out += Hex::LowerDigit(u >> 4);
            out += Hex::LowerDigit(u);
        } else {
            out += c;
        }
    }
    return out;
}

namespace {
void WriteAll(const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= size_t(n);
    }
}

// Lines are appended to a buffer and written by a thread of its own, all
// that has gathered in one write, at most one write a millisecond: a request thread never waits for the file,
// nor for another thread's write. Never destroyed (a line may come from any
// thread until the process ends); what is still buffered is written at exit.
class LogWriter {
public:
    static LogWriter& Get() {
        static LogWriter* writer = [] {
            auto* w = new LogWriter;
            std::atexit([] { Get().Flush(); });
            return w;
        }();
        return *writer;
    }
    // Waits only while the file is so far behind that kMaxPending bytes are
    // waiting.
    void Add(const std::string& line) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return pending_.size() < kMaxPending; });
        pending_ += line;
        work_.notify_one();
    }
    void Flush() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
    }

private:
    static constexpr size_t kMaxPending = 4 << 20;

    LogWriter() { std::thread([this] { Loop(); }).detach(); }
    void Loop() {
        std::string out;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                writing_ = false;
                if (pending_.empty()) idle_.notify_all();
                work_.wait(lock, [this] { return !pending_.empty(); });
                out.swap(pending_);
                pending_.clear();
                writing_ = true;
                room_.notify_all();
            }
            WriteAll(out);
            // Lets the next lines gather: one write and one wake-up a
            // millisecond at most, however many requests there are.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::mutex mutex_;
    std::condition_variable work_, idle_, room_;
    std::string pending_;
    bool writing_ = false;
};
}  // namespace

void WriteLogLine(std::string_view text) {
    std::string line = EscapeForLog(text);
    line += '\n';
    LogWriter::Get().Add(line);
}

void FlushLog() { LogWriter::Get().Flush(); }
}  // namespace http
