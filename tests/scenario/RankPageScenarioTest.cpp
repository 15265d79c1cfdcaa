// The rank page opened from the menu of the first scene carries the page
// language of the device's language.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scenario/GameRun.h"

namespace {
// The addresses the run opened, from its debug log.
std::vector<std::string> OpenedUrls(const TempDir& dir) {
    std::vector<std::string> out;
    std::ifstream log(dir / "whiskbot.log");
    const std::string mark = "open URL: ";
    for (std::string line; std::getline(log, line);)
        if (size_t at = line.find(mark); at != std::string::npos) out.push_back(line.substr(at + mark.size()));
    return out;
}

TEST(RankPageScenario, TheFirstSceneOpensThePageInTheDevicesLanguage) {
    const struct {
        const char* code;
        const char* page;
    } cases[] = {{"zh-CN", "cn"}, {"zh-TW", "cn"}, {"zh", "cn"}, {"en", "en"}, {"ja", "en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TempDir dir;
        GameRun run = RunGame(dir, "20 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Rank\n", Frames(60).Language(c.code));
        ASSERT_EQ(run.exitCode, 0);
        const std::vector<std::string> urls = OpenedUrls(dir);
        ASSERT_EQ(urls.size(), 1u);
        const std::string tail = std::string("&language=") + c.page;
        EXPECT_EQ(urls[0].substr(urls[0].size() - tail.size()), tail) << urls[0];
    }
}
}  // namespace
