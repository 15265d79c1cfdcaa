// Every screen a player reaches, walked through the real game: in English
// (and on a Japanese device, which is shown English) no CJK glyph is drawn
// anywhere, in Chinese the game's own texts take full-width punctuation, and
// in every language each caption's lines lie inside their label. What is
// drawn is read from the script's "layout" on a frame that is drawn: every UI
// node shown, with a label's text and the rect its lines take. The pictures
// are kept under <build>/screenshots/words/<stop>-<language>.png for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"
#include "scenario/StoreSwipes.h"

using namespace fieldrun;

namespace {

// One screen of a walk: the run ends on `frame`, drawn, and its layout is
// taken; `shows` is a node that must be drawn then, so the walk cannot pass
// by missing its screen.
struct Stop {
    const char* name;
    int frame;
    std::string shows;
};

struct Walk {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;  // settings before the start
    std::string script;                               // taps; a stop's run ends at its frame
    std::vector<Stop> stops;
    int seed = 7;
};

const char* kOver = "Canvas/OverView/BG/OverPanel";

std::vector<Walk> Walks() {
    return {
        {"menu",
         {{"WhiskbotGoldCoin", 2000}, {"WhiskbotSkinNum", 10}, {"WhiskbotAnimalNum", 10}},
         "20 tap Canvas/StartScreen\n45 key back\n"
         "80 tap Canvas/MenuView/Setting\n105 tap Canvas/MenuView/SettingPanel/CreditBG/IMG\n"
         "120 tap Canvas/MenuView/SettingPanel/Close\n140 tap Canvas/MenuView/Skin\n180 tap Canvas/SkinPanel/Back\n"
         "200 tap Canvas/MenuView/Wheel\n240 tap Canvas/MenuView/WheelBetPanel/WheelBG\n"
         "600 tap Canvas/GetItem/GetItems/Close\n630 tap Canvas/MenuView/WheelBetPanel/Close\n"
         "650 tap Canvas/MenuView/Gift7Day\n680 tap Canvas/MenuView/7DayGiftPanel/GetGoldBtn\n"
         "720 tap Canvas/MenuView/7DayGiftPanel/Close\n740 tap Canvas/MenuView/SkinBtn\n"
         "960 tap Canvas/GetItem/GetSkin/Close\n980 tap Canvas/MenuView/AnimalBtn\n",
         {{"title", 5, "Canvas/StartScreen"},
          {"menu", 44, "Canvas/MenuView/Play"},  // the title has faded out
          {"quit notice", 50, "Canvas/AdsWrongPanel/Text"},
          {"settings", 100, "Canvas/MenuView/SettingPanel/IMG/Music/Label"},
          {"credits", 115, "Canvas/MenuView/SettingPanel/Credits/Text"},
          {"store", 170, "Canvas/SkinPanel/Title"},
          {"wheel", 230, "Canvas/MenuView/WheelBetPanel/WheelBG/Text"},
          {"cards popup", 590, "Canvas/GetItem/GetItems/Title"},
          {"wheel after a spin", 620, "Canvas/MenuView/WheelBetPanel/WheelBG/Text"},
          {"seven-day gift", 670, "Canvas/MenuView/7DayGiftPanel/GetGoldBtn/Text"},
          {"seven-day gift collected", 710, "Canvas/MenuView/7DayGiftPanel/GiftGrid/Day0/Title"},
          {"redeem menu", 735, "Canvas/MenuView/SkinBtn/Text"},
          {"new skin popup", 950, "Canvas/GetItem/GetSkin/Title"},
          {"new hero popup", 1200, "Canvas/GetItem/GetSkin/Title"}}},
        {"wheel spent",
         {{"WhiskbotTodayFreeWheel", 3}, {"WhiskbotTodayWheel", 3}},
         "20 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Wheel\n",
         {{"wheel, no free spin", 60, "Canvas/MenuView/WheelBetPanel/WheelBG/Text"}}},
        {"wheel locked",
         {{"WhiskbotTodayFreeWheel", 3}, {"WhiskbotTodayWheel", 10}},
         "20 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Wheel\n",
         {{"wheel, locked for the day", 60, "Canvas/MenuView/WheelBetPanel/WheelBG/Text"}}},
        // The store's answers: Buy short of gold on the cat's 400-gold skin,
        // and the seven-day gift's look, which is not for sale.
        {"store short of gold",
         {{"WhiskbotGoldCoin", 150}},
         "15 tap Canvas/StartScreen\n30 tap Canvas/MenuView/Skin\n" + SwipesLeft(1) + "110 tap Canvas/SkinPanel/Buy\n",
         {{"store, short of gold", 113, "Canvas/AdsWrongPanel/Text"}}},
        {"store gift look",
         {{"WhiskbotGoldCoin", 150}},
         "15 tap Canvas/StartScreen\n30 tap Canvas/MenuView/Skin\n" + SwipesLeft(3),
         {{"store, the gift look", 150, "Canvas/SkinPanel/SpecialBtn/Text"}}},
        // 27 floors with a best of 10 qualify for a gold revive of 20; 5 gold
        // does not pay it, and the results say so.
        {"run short of gold",
         {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 5}},
         FallOffTheHalfFloor() + "100 tap Canvas/GameView/Cheat/AddScore\n",
         {{"results, no revive", 1000, std::string(kOver) + "/ReviveNote"}},
         kHalfFloorSeed},
        {"pause",
         {},
         std::string(kIntoRun) + "90 tap Canvas/GameView/Pause\n",
         {{"pause", 110, "Canvas/PausePanel/BackToPlay/Text"}}},
        // Records of 6 and 7 come into range on the first floors and the run's
        // 7 floors beat the best of 6; 30 gold pays the first revive, so the
        // offer shows before the results.
        {"run",
         {{"WhiskbotBestScore", 6}, {"WhiskbotTodayBestScore", 6}, {"WhiskbotTodayLastScore", 7},
          {"WhiskbotGoldCoin", 30}},
         FallOffTheHalfFloor() + "815 tap Canvas/OverView/BG/AdPanel/GiveUp\n1000 tap " + kOver +
             "/IMG/TakeReWard\n1010 tap " + kOver + "/Share\n1062 tap Canvas/uiMessageBox/root/btnOk\n",
         {{"record marks", 480, "GamePanel/ScoreCanvas/TodayBest/Text"},
          {"revive offer", 810, "Canvas/OverView/BG/AdPanel/GiveUp/Text"},
          {"results", 990, std::string(kOver) + "/CurrentBestScoreIMG/Caption"},
          {"results, gift taken", 1005, std::string(kOver) + "/Restart/Text"},
          {"share saved", 1060, "Canvas/uiMessageBox/root/content"},
          {"back on the results", 1075, std::string(kOver) + "/Restart/Text"}},
         kHalfFloorSeed},
    };
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int n = 1;
        if (c >= 0xF0) cp = c & 0x07, n = 4;
        else if (c >= 0xE0) cp = c & 0x0F, n = 3;
        else if (c >= 0xC0) cp = c & 0x1F, n = 2;
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        i += size_t(n);
        out.push_back(cp);
    }
    return out;
}

// Ideographs, kana, hangul, CJK punctuation and the full-width forms.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

bool HasCjk(const std::string& s) {
    for (char32_t cp : Decode(s))
        if (IsCjk(cp)) return true;
    return false;
}

// Half-width punctuation against a Chinese character: Chinese text takes the
// full-width marks.
bool HalfWidthPunctuationInChinese(const std::string& s) {
    const std::u32string t = Decode(s);
    for (size_t i = 0; i < t.size(); ++i) {
        if (std::u32string_view(U",.!?:;").find(t[i]) == std::u32string_view::npos) continue;
        if ((i > 0 && IsCjk(t[i - 1])) || (i + 1 < t.size() && IsCjk(t[i + 1]))) return true;
    }
    return false;
}

// The wheel's free-spin label is the game's given text, shown as it is.
bool GivenText(const std::string& s) { return s.rfind("免费次数：", 0) == 0; }

bool Inside(const nlohmann::json& inner, const nlohmann::json& outer, double slackX, double slackY) {
    const double ix = inner[0], iy = inner[1], iw = inner[2], ih = inner[3];
    const double ox = outer[0], oy = outer[1], ow = outer[2], oh = outer[3];
    return ix >= ox - slackX && iy >= oy - slackY && ix + iw <= ox + ow + slackX && iy + ih <= oy + oh + slackY;
}

bool DebugPanel(const std::string& path) { return path.find("Canvas/GameView/Cheat") == 0; }

class WordsScenario : public ::testing::TestWithParam<const char*> {};

// The stop's name as a file name.
std::string FileName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ',') out += c == ' ' ? '-' : c;
    return out;
}

TEST_P(WordsScenario, EveryScreenSpeaksThePlayersLanguageAndItsCaptionsFit) {
    const std::string language = GetParam();
    const bool english = language.rfind("zh", 0) != 0;  // every other language is shown in English
    const std::filesystem::path keep = std::filesystem::path(WHISKBOT_SHOTS_DIR) / "words";
    std::filesystem::create_directories(keep);
    for (const Walk& w : Walks()) {
        // Each stop ends a run of its own: its layout is taken on the frame
        // that is drawn and kept as a picture.
        for (const Stop& stop : w.stops) {
            SCOPED_TRACE(std::string(w.name) + ": " + stop.name + " " + language);
            TempDir dir;
            SeedStore(dir, w.stored);
            const std::string png = dir / "shot.png";
            RunOptions o = Frames(stop.frame + 1).Language(language).Screenshot(png);
            o.seed = w.seed;
            const std::string at = std::to_string(stop.frame);
            GameRun run = RunGame(dir, w.script + at + " layout\n" + at + " dump\n", o);
            ASSERT_EQ(run.exitCode, 0);
            EXPECT_TRUE(GameErrors(run.last()).empty()) << GameErrors(run.last());
            nlohmann::json layout;
            for (auto& l : run.lines)
                if (l.contains("layout")) layout = l["layout"];
            ASSERT_TRUE(layout.is_object());
            bool shown = false;
            for (const auto& n : layout["nodes"]) {
                const std::string path = n["path"];
                shown = shown || path == stop.shows;
                if (!n.contains("text") || DebugPanel(path)) continue;
                const std::string text = n["text"];
                if (english) {
                    EXPECT_FALSE(HasCjk(text)) << path << " draws \"" << text << "\"";
                } else if (!GivenText(text)) {
                    EXPECT_FALSE(HalfWidthPunctuationInChinese(text)) << path << " draws \"" << text << "\"";
                }
                // A font's line box stands a little above and below its glyphs.
                if (!text.empty()) {
                    EXPECT_TRUE(Inside(n["textRect"], n["rect"], 2, 8))
                        << path << " \"" << text << "\" takes " << n["textRect"] << " in " << n["rect"];
                }
            }
            EXPECT_TRUE(shown) << stop.shows << " is not drawn";
            std::filesystem::copy_file(png, keep / (FileName(stop.name) + "-" + language + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WordsScenario, ::testing::Values("en", "ja", "zh-CN"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string name = i.param;
                             return name == "en" ? std::string("English") : name == "ja" ? std::string("Japanese")
                                                                                         : std::string("Chinese");
                         });

}  // namespace
