/*
 * These tests run the JNI bridge against a real Java VM, with the Java class whiskbot.test.Probe
 * as the far side. Arguments go over as JavaArgs, and each result comes back as a JavaResult
 * holding either a typed value or an error text. The tests cover lookup, value conversion,
 * overload choice, object lifetime, and failures that must not disturb later calls. JavaSteps is
 * tested on top of the bridge as a chain that remembers its first error.
 */
#include <gtest/gtest.h>

#include "engine/JvmFixture.h"

namespace {
// Looks up the probe class afresh for each test. The base SetUp has to come before the lookup,
// which goes through jni, and a failed assertion in SetUp keeps the test body from running with a
// null probe.
class JniBridgeTest : public JvmFixture {
protected:
    void SetUp() override {
        JvmFixture::SetUp();
        probe = jni->FindClass("whiskbot.test.Probe");
        ASSERT_NE(probe, nullptr);
    }
    JavaResult Static(const char* m, const JavaArgs& args) { return jni->CallStatic(probe, m, args); }
    JavaObject probe;
};

TEST_F(JniBridgeTest, FindsClassesByDottedNameIncludingNestedOnes) {
    EXPECT_EQ(probe->className, "whiskbot.test.Probe");
    EXPECT_TRUE(probe->isClass);
    JavaObject media = jni->FindClass("android.provider.MediaStore$Images$Media");
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->className, "android.provider.MediaStore$Images$Media");
    EXPECT_EQ(jni->FindClass("tovani.gameplugin.NoSuchClass"), nullptr);
    // An absent class leaves no exception pending behind it.
    EXPECT_TRUE(Static("add", {1, 2}).ok);
}

TEST_F(JniBridgeTest, StaticCallsCarryEveryKindOfValue) {
    struct Case {
        const char* method;
        JavaArgs args;
        // Says which of the fields below carries the result. The others keep their defaults, and
        // the loop compares them too, so a value landing in the wrong field is caught.
        JavaValue::Kind kind;
        std::string str;
        int i;
        bool b;
    };
    // An empty Java string stays a String, while a Java null comes back as None; callers can tell
    // the two apart.
    const Case cases[] = {
        {"add", {40, 2}, JavaValue::Kind::Int, "", 42, false},
        {"not", {false}, JavaValue::Kind::Bool, "", 0, true},
        {"echo", {"plain"}, JavaValue::Kind::String, "plain", 0, false},
        {"echo", {""}, JavaValue::Kind::String, "", 0, false},
        {"join", {"a", 7, true, std::vector<uint8_t>{1, 2, 3}}, JavaValue::Kind::String, "a|7|true|3", 0, false},
        {"nullString", {}, JavaValue::Kind::None, "", 0, false},
    };
    for (const Case& c : cases) {
        JavaResult r = Static(c.method, c.args);
        ASSERT_TRUE(r.ok) << c.method << ": " << r.error;
        EXPECT_EQ(r.value.kind, c.kind) << c.method;
        EXPECT_EQ(r.value.str, c.str) << c.method;
        EXPECT_EQ(r.value.i, c.i) << c.method;
        EXPECT_EQ(r.value.b, c.b) << c.method;
    }
    // Java bytes are signed, so 255 and 128 are negative over there and must come back as the same
    // unsigned values.
    JavaResult bytes = Static("reverse", {std::vector<uint8_t>{0, 1, 255, 128}});
    ASSERT_TRUE(bytes.ok) << bytes.error;
    EXPECT_EQ(bytes.value.bytes, (std::vector<uint8_t>{128, 255, 1, 0}));
}

TEST_F(JniBridgeTest, TextCrossesIntactBothWays) {
    // Chinese, a character outside the BMP (a surrogate pair in Java) and NUL,
    // which modified UTF-8 would mangle.
    const std::string texts[] = {"我爬到了 12 层!", "emoji \xF0\x9F\x90\xB1 cat", std::string("nul\0inside", 10)};
    for (const std::string& t : texts) {
        JavaResult r = Static("echo", {t});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.value.str, t);
    }
    EXPECT_EQ(Static("length", {"我爬\xF0\x9F\x90\xB1"}).value.i, 4);  // two chars + a surrogate pair
    EXPECT_EQ(jni->GetStatic(probe, "GREETING").value.str, "你好, world");
}

TEST_F(JniBridgeTest, OverloadsResolveToTheExactTypeFirst) {
    // A string would also fit the Object overload, so this shows that the exact type wins. The
    // instance below fits only Object.
    EXPECT_EQ(Static("kind", {"s"}).value.str, "String");
    EXPECT_EQ(Static("kind", {3}).value.str, "int");
    JavaObject instance = jni->New(probe, {}).value.obj;
    EXPECT_EQ(Static("kind", {instance}).value.str, "Object");
    // An empty JavaObject crosses over as a Java null.
    EXPECT_EQ(Static("describe", {JavaObject()}).value.str, "null");
    EXPECT_EQ(Static("describe", {"x"}).value.str, "java.lang.String");
}

TEST_F(JniBridgeTest, ObjectsAreMadeAndCalled) {
    JavaResult made = jni->New(probe, {"cat", 5});
    ASSERT_TRUE(made.ok) << made.error;
    JavaObject cat = made.value.obj;
    ASSERT_NE(cat, nullptr);
    EXPECT_FALSE(cat->isClass);
    EXPECT_EQ(cat->className, "whiskbot.test.Probe");
    EXPECT_EQ(jni->Call(cat, "name", {}).value.str, "cat");
    // 5 + 2 is 7, and the next call gives 7 + 3 = 10, so both calls reach the same Java object and
    // its state lasts between them.
    EXPECT_EQ(jni->Call(cat, "bump", {2}).value.i, 7);
    EXPECT_EQ(jni->Call(cat, "bump", {3}).value.i, 10);

    JavaObject dog = jni->New(probe, {"dog"}).value.obj;
    JavaObject twin = jni->Call(cat, "twin", {dog}).value.obj;
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(jni->Call(twin, "name", {}).value.str, "cat+dog");
    // Adding 0 reads the count without changing it; the twin reports 10, the figure cat had
    // reached.
    EXPECT_EQ(jni->Call(twin, "bump", {0}).value.i, 10);

    JavaObject cls = Static("stringClass", {}).value.obj;
    ASSERT_NE(cls, nullptr);
    // A returned java.lang.Class is treated as the class it stands for, so className is that class
    // and not java.lang.Class.
    EXPECT_TRUE(cls->isClass);
    EXPECT_EQ(cls->className, "java.lang.String");
}

TEST_F(JniBridgeTest, StaticFieldsOfEveryKind) {
    JavaResult answer = jni->GetStatic(probe, "ANSWER");
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.value.kind, JavaValue::Kind::Int);
    EXPECT_EQ(answer.value.i, 42);
    EXPECT_TRUE(jni->GetStatic(probe, "YES").value.b);
    // A field that exists but holds null gives None; a missing field is an error, as the failure
    // test below checks.
    EXPECT_EQ(jni->GetStatic(probe, "nothing").value.kind, JavaValue::Kind::None);
    JavaObject intent = jni->FindClass("android.content.Intent");
    EXPECT_EQ(jni->GetStatic(intent, "FLAG_ACTIVITY_NEW_TASK").value.i, 0x10000000);
}

TEST_F(JniBridgeTest, FailuresComeBackAsErrorsAndLeaveTheVmUsable) {
    JavaResult thrown = Static("fail", {"the reason"});
    EXPECT_FALSE(thrown.ok);
    // The error is the exception's class name, a colon and its message.
    EXPECT_EQ(thrown.error, "java.lang.IllegalArgumentException: the reason");

    struct Case {
        JavaResult r;
        const char* contains;
    };
    JavaObject instance = jni->New(probe, {}).value.obj;
    // All the calls run while this array is being built, one failure straight after another. JNI
    // allows very few calls while an exception is pending, so each failure has to be cleared
    // before the next call can work.
    Case cases[] = {
        {Static("noSuchMethod", {}), "NoSuchMethodError"},
        {Static("add", {"not", "ints"}), "NoSuchMethodError"},
        {Static("add", {1}), "NoSuchMethodError"},
        {Static("name", {}), "NoSuchMethodError"},           // an instance method called statically
        {jni->Call(instance, "echo", {"x"}), "NoSuchMethodError"},  // and the other way round
        {jni->New(probe, {true}), "no constructor"},
        {jni->GetStatic(probe, "NOPE"), "java.lang.NoSuchFieldException: NOPE"},
        {Static("wide", {}), "does not carry"},
        {jni->Call(JavaObject(), "name", {}), "NullPointerException"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.r.ok);
        EXPECT_NE(c.r.error.find(c.contains), std::string::npos) << c.r.error;
    }
    // An ordinary call still succeeds on the same VM after all those failures.
    EXPECT_EQ(Static("add", {1, 2}).value.i, 3);
}

TEST_F(JniBridgeTest, ManyCallsHoldNoLocalReferences) {
    // Each call runs in its own local frame; thousands of calls with object
    // results would overflow a leaking local table.
    JavaObject instance = jni->New(probe, {"x"}).value.obj;
    for (int i = 0; i < 5000; ++i) {
        // The result is dropped at the end of each pass, so the test itself keeps none of the 5000
        // objects.
        JavaResult r = jni->Call(instance, "self", {});
        ASSERT_TRUE(r.ok) << r.error;
    }
    EXPECT_EQ(jni->Call(instance, "name", {}).value.str, "x");
}

TEST_F(JniBridgeTest, CurrentActivityComesFromThePlayerClass) {
    JavaObject activity = jni->CurrentActivity();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->className, "tovani.whiskbot.WhiskbotActivity");
    JavaObject player = jni->FindClass(jni->playerClass());
    ASSERT_TRUE(jni->CallStatic(player, "setCurrent", {false}).ok);
    EXPECT_EQ(jni->CurrentActivity(), nullptr);
    // The setting is made by a static call and so lasts in the VM; putting it back lets later
    // tests find an activity again.
    ASSERT_TRUE(jni->CallStatic(player, "setCurrent", {true}).ok);
}

TEST_F(JniBridgeTest, StepsStopAtTheFirstFailure) {
    JavaSteps steps(*jni);
    JavaObject p = steps.Class("whiskbot.test.Probe");
    EXPECT_EQ(steps.Static(p, "add", {1, 1}).i, 2);
    // From here on the chain has failed. The second failure and the missing class do not replace
    // the first error, and Class returns null.
    steps.Static(p, "fail", {"first"});
    steps.Static(p, "fail", {"second"});
    JavaObject missing = steps.Class("no.Such");
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(steps.ok());
    EXPECT_EQ(steps.error(), "java.lang.IllegalArgumentException: first");

    // A fresh chain is needed to see this error, since the first one keeps its own. FindClass
    // reports an absent class only as null; JavaSteps turns that into a message.
    JavaSteps absent(*jni);
    absent.Class("no.Such");
    EXPECT_EQ(absent.error(), "java.lang.ClassNotFoundException: no.Such");
}
}  // namespace
