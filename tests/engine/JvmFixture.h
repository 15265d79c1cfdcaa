#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/java/JavaSteps.h"
#include "engine/java/JniBridge.h"
#include "engine/java/desktop/DesktopJvm.h"
#include "engine/EngineFixture.h"

// A JNI bridge over the JVM of this test process (started on first use with
// the compiled Java test classes), installed as the process's bridge. The
// stand-ins' call record is emptied before each test.
class JvmFixture : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVM* vm = DesktopJvm::Start(WHISKBOT_JAVA_CLASSES);
        ASSERT_NE(vm, nullptr);
        auto bridge = std::make_unique<JniBridge>(vm);
        ASSERT_TRUE(bridge->ready());
        // The activity class of the Java fakes.
        bridge->SetPlayerClass("tovani.whiskbot.WhiskbotActivity");
        jni = bridge.get();
        JavaBridge::Install(std::move(bridge));
        calls = jni->FindClass("whiskbot.standin.Calls");
        ASSERT_NE(calls, nullptr);
        Recorded();
    }
    void TearDown() override { JavaBridge::Install(nullptr); }

    // The lines the stand-ins recorded since the last look, in order.
    std::vector<std::string> Recorded() {
        JavaResult r = jni->CallStatic(calls, "take", {});
        EXPECT_TRUE(r.ok) << r.error;
        std::vector<std::string> lines;
        std::string text = r.value.str;
        for (size_t start = 0, nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            lines.push_back(text.substr(start, nl - start));
        return lines;
    }
    // The next call of the stand-ins' method of this name throws.
    void FailAt(const std::string& method) { ASSERT_TRUE(jni->CallStatic(calls, "failAt", {method}).ok); }

    JniBridge* jni = nullptr;
    JavaObject calls;
};

// The JVM's bridge beside a headless app over a fresh data folder, with the
// log kept quiet and empty at the start.
class JvmAppTest : public JvmFixture {
protected:
    void SetUp() override {
        JvmFixture::SetUp();
        Log::SetEcho(false);
        Log::ClearCaptured();
        AppOptions o;
        o.headless = true;
        o.dataDir = dir.path.string();
        ASSERT_EQ(app.Configure(o), 0);
    }
    void TearDown() override {
        Log::SetEcho(true);
        JvmFixture::TearDown();
    }
    TempDir dir;
    App app;
};
