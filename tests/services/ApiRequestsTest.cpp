#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"

namespace {
// A finished request leaves only its line in the dump: its call (and with it
// the answer) is let go instead of being kept for the whole run.
TEST_F(ServicesTest, AFinishedRequestIsNotHeldButStaysInTheDump) {
    Configure("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()));
    std::weak_ptr<HttpCall> sent = services->requests().Send("probe", "GET", services->settings().LoginURL(), {});
    ASSERT_FALSE(sent.expired()) << "held while in flight";
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    EXPECT_TRUE(sent.expired());
    nlohmann::json dump = services->requests().DumpState();
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["endpoint"], "probe");
    EXPECT_EQ(dump[0]["status"], "error");
    EXPECT_EQ(dump[0]["done"], true);
}
}  // namespace
