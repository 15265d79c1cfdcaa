/*
 * HostBridge answers Java-style calls with C++ functions, so these tests need no Java VM. A
 * function is registered under a class name or as the activity, then reached through the object
 * that FindClass or CurrentActivity returns, and failures come back in the JavaResult.
 */
#include <gtest/gtest.h>

#include "engine/java/HostBridge.h"
#include "engine/java/JavaSteps.h"

namespace {
// Echoes the method and its first argument; "fail" is a missing method.
JavaResult Echo(std::string_view method, const JavaArgs& args) {
    if (method == "fail") return HostBridge::NoMethod("demo.Tool", method);
    return JavaResult::Value(std::string(method) + ":" + (args.empty() ? "" : args[0].str));
}

TEST(HostBridge, KnowsOnlyTheClassesItIsGiven) {
    HostBridge host;
    EXPECT_STREQ(host.Name(), "host");
    EXPECT_EQ(host.FindClass("demo.Tool"), nullptr);
    host.AddClass("demo.Tool", Echo);
    JavaObject tool = host.FindClass("demo.Tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(host.CallStatic(tool, "greet", {"x"}).value.str, "greet:x");
    EXPECT_EQ(host.CallStatic(tool, "fail", {}).error, "java.lang.NoSuchMethodError: demo.Tool.fail");
    // A class registered this way answers static calls but cannot be constructed.
    EXPECT_FALSE(host.New(tool, {}).ok);
    EXPECT_FALSE(host.CallStatic(nullptr, "greet", {}).ok);
    // Class names are matched with their case.
    EXPECT_EQ(host.FindClass("demo.tool"), nullptr);
}

TEST(HostBridge, TheActivityNeedsAPlayerClassAndAnswersItsCalls) {
    HostBridge host;
    host.SetActivity(Echo);
    // The handler alone is not enough: the activity stays null until a player class is named.
    EXPECT_EQ(host.CurrentActivity(), nullptr);
    host.SetPlayerClass("demo.Player");
    JavaObject activity = host.CurrentActivity();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(host.Call(activity, "track", {"e"}).value.str, "track:e");
    JavaSteps steps(host);
    JavaObject viaSteps = steps.Activity();
    ASSERT_TRUE(steps.ok()) << steps.error();
    // JavaSteps hands out an activity that reaches the same handler.
    EXPECT_EQ(host.Call(viaSteps, "track", {"s"}).value.str, "track:s");
    // An object that is not the activity has no methods here.
    EXPECT_FALSE(host.Call(host.FindClass("demo.Player"), "track", {"e"}).ok);
    EXPECT_FALSE(host.GetStatic(host.FindClass("demo.Player"), "other").ok);
}
}  // namespace
