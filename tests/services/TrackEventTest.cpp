#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/core/Log.h"
#include "flow/FlowDataFixture.h"
#include "engine/java/JavaBridge.h"
#include "services/TrackEventPlugin.h"
#include "support/ServicesAppFixture.h"

namespace {
class TrackEvent : public ServicesAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ServicesAppTest::SetUp());
        namesBefore = TrackEventPlugin::EventNames().size();
    }
    std::vector<std::string> FileLines() {
        std::ifstream in(dir / "events.jsonl");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    size_t namesBefore = 0;
};

TEST_F(TrackEvent, AppendsOneJsonLinePerEventInOrder) {
    {
        // The inner block closes this stream, so its line is on disk before the plugin appends.
        std::ofstream earlier(dir / "events.jsonl");
        earlier << R"({"event":"from_last_launch","key":"","value":""})" << '\n';
    }
    TrackEventPlugin::TrackEvent("button_click_gamestart", "", "");
    // Quotes and the newline must come out as JSON escapes; a raw newline would split the event
    // over two lines.
    TrackEventPlugin::TrackEvent("skin \"buy\"", "id", "7\n");

    EXPECT_EQ(FileLines(), (std::vector<std::string>{
                               R"({"event":"from_last_launch","key":"","value":""})",
                               R"({"event":"button_click_gamestart","key":"","value":""})",
                               R"({"event":"skin \"buy\"","key":"id","value":"7\n"})",
                           }));
    const auto& names = TrackEventPlugin::EventNames();
    ASSERT_EQ(names.size(), namesBefore + 2);
    EXPECT_EQ(names[namesBefore], "button_click_gamestart");
    EXPECT_EQ(names[namesBefore + 1], "skin \"buy\"");
}

TEST_F(TrackEvent, BadUtf8IsWrittenAsValidJson) {
    // The byte 0xff cannot occur in valid UTF-8.
    TrackEventPlugin::TrackEvent("bad\xff", "", "");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    // With exceptions off, a parse failure gives a discarded value, which the next line can report
    // along with the text.
    auto j = nlohmann::json::parse(lines[0], nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << lines[0];
    EXPECT_EQ(j["event"].get<std::string>().substr(0, 3), "bad");
}

TEST_F(TrackEvent, UnwritableFileIsLoggedAndTheNameStillKept) {
    std::filesystem::create_directory(dir / "events.jsonl");  // a folder where the file should be
    Log::ClearCaptured();
    TrackEventPlugin::TrackEvent("lost", "", "");
    EXPECT_EQ(TrackEventPlugin::EventNames().back(), "lost");
    const auto errors = ErrorsBesidesInertSdk();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("events.jsonl"), std::string::npos);
}
}  // namespace
