/*
 * Sends messages from Java to game objects by name and checks what the next frame does with them.
 * Nothing is delivered until app.RunFrame, so each test sends, runs a frame and then looks at what
 * the receiver recorded or what was logged.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/JvmFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace {
// Records each delivery as "method(arg)", so one comparison checks the method, the argument and
// the number of messages.
struct Receiver : Component {
    std::vector<std::string> got;
    void OnTextMessage(std::string_view method, const std::string& arg) override {
        got.push_back(std::string(method) + "(" + arg + ")");
    }
};

class JniMessages : public JvmAppTest {
protected:
    void SetUp() override {
        JvmAppTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a jni that may not be ready.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(jni->RegisterMessages("tovani.gameplugin.EngineMessage"));
        sender = jni->FindClass("tovani.gameplugin.EngineMessage");
        ASSERT_NE(sender, nullptr);
    }
    JavaObject sender;
};

TEST_F(JniMessages, AJavaThreadsMessageReachesTheNamedObjectOnTheNextFrame) {
    auto* receiver = GameObject::Create("Updater")->AddComponent<Receiver>();
    ASSERT_TRUE(jni->CallStatic(sender, "sendFromWorker", {"Updater", "InstallAPK", "/data/files/更新.apk"}).ok);
    EXPECT_TRUE(receiver->got.empty());  // not on the sender's thread
    app.RunFrame(1.0 / 60);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"InstallAPK(/data/files/更新.apk)"});
    // A second frame must not deliver the same message again.
    app.RunFrame(1.0 / 60);
    EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(JniMessages, AMessageForAMissingObjectIsLogged) {
    ASSERT_TRUE(jni->CallStatic(sender, "send", {"Nobody", "InstallAPK", "/x.apk"}).ok);
    app.RunFrame(1.0 / 60);
    EXPECT_EQ(Log::ErrorLines(), std::vector<std::string>{"message InstallAPK for Nobody: no such object"});
}
}  // namespace
