#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "http/LogLine.h"

// Lines from many threads at once reach stderr whole, each once, by the
// time FlushLog returns, even when stderr is a pipe read slowly.
TEST(LogLine, ManyThreadsLinesArriveWholeByTheFlush) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    std::string got;
    std::thread reader([&] {
        char buf[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) {
            got.append(buf, size_t(n));
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    fflush(stderr);
    http::FlushLog();
    const int saved = dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    dup2(pipeFds[1], STDERR_FILENO);
    constexpr int kThreads = 8, kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                http::WriteLogLine("line " + std::to_string(t) + " " + std::to_string(i) + " " + std::string(40, 'x'));
        });
    for (std::thread& t : threads) t.join();
    http::FlushLog();
    // From here a line still queued would go to the real stderr.
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(pipeFds[1]);
    reader.join();
    close(pipeFds[0]);

    std::istringstream in(got);
    std::set<std::string> seen;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        std::istringstream words(line);
        std::string word, t, i, pad;
        words >> word >> t >> i >> pad;
        EXPECT_EQ(word, "line") << line;
        EXPECT_EQ(pad, std::string(40, 'x')) << line;
        seen.insert(t + " " + i);
    }
    EXPECT_EQ(lines, kThreads * kEach);
    EXPECT_EQ(seen.size(), size_t(kThreads * kEach));
}
