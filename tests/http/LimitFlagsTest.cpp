/*
 * Feeds flag lists through the server's own argument parser, without starting a server, and checks
 * the limits that land in ServerConfig and that the message for a refused value names its flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerConfig.h"

namespace {
bool Parse(std::vector<std::string> args, ServerConfig& c, std::string& why) {
    // The first argument stands for the program's name. It goes in before the pointers below are
    // taken, since an insert would invalidate them.
    args.insert(args.begin(), "whiskbot-server");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    bool help = false;
    return ParseServerArgs(int(argv.size()), argv.data(), c, help, why);
}
}  // namespace

TEST(LimitFlags, DeadlinesCapAdminAddressAndThreads) {
    ServerConfig c;
    std::string why;
    ASSERT_TRUE(Parse({"--header-timeout", "0.3", "--body-timeout", "2", "--idle-timeout", "3600", "--max-per-address",
                       "7", "--admin-listen", "::1:9100", "--threads", "12"},
                      c, why))
        << why;
    // Seconds on the command line become milliseconds, fractions included: 0.3 gives 300.
    EXPECT_EQ(c.limits.headerTimeout.count(), 300);
    EXPECT_EQ(c.limits.bodyTimeout.count(), 2000);
    EXPECT_EQ(c.limits.idleTimeout.count(), 3'600'000);
    EXPECT_EQ(c.limits.maxPerAddress, 7);
    // The last colon splits address from port, so ::1:9100 gives ::1 and 9100.
    EXPECT_EQ(c.adminHost, "::1");
    EXPECT_EQ(c.adminPort, 9100);
    EXPECT_EQ(c.threads, 12);
    EXPECT_EQ(c.host, "127.0.0.1") << "--admin-listen leaves --listen alone";
}

TEST(LimitFlags, BadValuesSayWhich) {
    const std::vector<std::vector<std::string>> cases = {
        {"--header-timeout", "0"},     {"--header-timeout", "0.01"}, {"--body-timeout", "3601"},
        {"--idle-timeout", "nan"},     {"--idle-timeout", "1e400"},  {"--body-timeout", "2s"},
        {"--header-timeout", ""},      {"--max-per-address", "0"},   {"--max-per-address", "-3"},
        {"--max-per-address", "1.5"},  {"--max-per-address", "99999999999"},
        {"--admin-listen", "nowhere"}, {"--threads", "0"},           {"--threads", "257"},
    };
    // Some values lie just past an accepted one: 3600 s passes above, 3601 fails here.
    for (const auto& args : cases) {
        ServerConfig c;
        std::string why;
        EXPECT_FALSE(Parse(args, c, why)) << args[0] << " " << args[1];
        EXPECT_NE(why.find(args[0]), std::string::npos) << why;
    }
}
