// Sharing the results through the built game on the desktop: the picture of
// the share card is saved with the score and a QR code of the share address,
// without the card's close control, and the card closes again.
#include <gtest/gtest.h>
#include <zbar.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/images/ScreenCapture.h"
#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

using namespace fieldrun;

namespace fs = std::filesystem;

namespace {
const char* kOverPanel = "Canvas/OverView/BG/OverPanel";
const char* kCard = "Canvas/ShareBG";
const std::string kShareUrl =
    "https://rank.whiskbot.test/whiskbot_rank/index.html?open_uid=u-42&app_key=12345678&env=prod&language=en";

// The texts of every QR code zbar finds in the picture.
std::vector<std::string> ReadCodes(const Image& img) {
    std::vector<uint8_t> gray(size_t(img.width) * img.height);
    for (size_t i = 0; i < gray.size(); ++i)
        gray[i] = uint8_t((img.rgba[i * 4] * 30 + img.rgba[i * 4 + 1] * 59 + img.rgba[i * 4 + 2] * 11) / 100);
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* z = zbar::zbar_image_create();
    zbar::zbar_image_set_format(z, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(z, unsigned(img.width), unsigned(img.height));
    zbar::zbar_image_set_data(z, gray.data(), gray.size(), nullptr);
    std::vector<std::string> out;
    if (zbar::zbar_scan_image(scanner, z) > 0)
        for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(z); s; s = zbar::zbar_symbol_next(s))
            out.emplace_back(zbar::zbar_symbol_get_data(s), zbar::zbar_symbol_get_data_length(s));
    zbar::zbar_image_destroy(z);
    zbar::zbar_image_scanner_destroy(scanner);
    return out;
}

int Luma(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
}

// Whether the first code zbar finds lies on white at least four modules wide
// all round: the code's dark extent from zbar's corners, a module from the
// finder pattern's top edge (seven modules).
bool OnQuietZone(const Image& img, int& moduleOut) {
    std::vector<uint8_t> gray(size_t(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) gray[size_t(y) * img.width + x] = uint8_t(Luma(img, x, y));
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* z = zbar::zbar_image_create();
    zbar::zbar_image_set_format(z, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(z, unsigned(img.width), unsigned(img.height));
    zbar::zbar_image_set_data(z, gray.data(), gray.size(), nullptr);
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    if (zbar::zbar_scan_image(scanner, z) > 0) {
        const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(z);
        for (unsigned i = 0; i < zbar::zbar_symbol_get_loc_size(s); ++i) {
            x0 = std::min(x0, zbar::zbar_symbol_get_loc_x(s, i));
            x1 = std::max(x1, zbar::zbar_symbol_get_loc_x(s, i));
            y0 = std::min(y0, zbar::zbar_symbol_get_loc_y(s, i));
            y1 = std::max(y1, zbar::zbar_symbol_get_loc_y(s, i));
        }
    }
    zbar::zbar_image_destroy(z);
    zbar::zbar_image_scanner_destroy(scanner);
    if (x1 < 0) return false;
    // The exact dark extent near zbar's corners.
    int dx0 = img.width, dy0 = img.height, dx1 = -1, dy1 = -1;
    for (int y = std::max(0, y0 - 8); y <= std::min(img.height - 1, y1 + 8); ++y)
        for (int x = std::max(0, x0 - 8); x <= std::min(img.width - 1, x1 + 8); ++x)
            if (Luma(img, x, y) < 128) {
                dx0 = std::min(dx0, x), dx1 = std::max(dx1, x), dy0 = std::min(dy0, y), dy1 = std::max(dy1, y);
            }
    int run = 0;
    while (dx0 + run <= dx1 && Luma(img, dx0 + run, dy0) < 128) ++run;
    const int m = std::max(1, run / 7), q = 4 * m;
    moduleOut = m;
    if (dx0 - q < 0 || dy0 - q < 0 || dx1 + q >= img.width || dy1 + q >= img.height) return false;
    for (int y = dy0 - q; y <= dy1 + q; ++y)
        for (int x = dx0 - q; x <= dx1 + q; ++x) {
            bool ring = x < dx0 || x > dx1 || y < dy0 || y > dy1;
            if (ring && Luma(img, x, y) < 235) return false;
        }
    return true;
}

// Mean absolute channel difference of two pictures over a rectangle given
// in logical pixels from the top-left.
double Difference(const Image& a, const Image& b, int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c) {
                size_t i = (size_t(y) * a.width + x) * 4 + c;
                sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
            }
    return sum / (double(w) * h * 3);
}

TEST(ShareScenario, TheResultsArePicturedWithTheScoreAndAReadableCodeWithoutTheCloseControl) {
    TempDir dir;
    SeedStore(dir, {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 30}});
    std::string script = FallOffTheHalfFloor() + "100 tap Canvas/GameView/Cheat/AddScore\n" +
                         "815 tap Canvas/OverView/BG/AdPanel/GiveUp\n" + "1010 tap " + kOverPanel + "/Share\n" +
                         "1013 query " + kCard + "/ShareScore\n1013 query " + kCard + "/Erweima\n1013 dump\n" +
                         "1045 dump\n1060 dump\n1060 query Canvas/uiMessageBox/root/content\n"
                         "1060 query Canvas/uiMessageBox/root/btnOk/Text\n1062 tap Canvas/uiMessageBox/root/btnOk\n";
    RunOptions o = Frames(1100);
    o.seed = kHalfFloorSeed;
    o.screenshot = dir / "end.png";
    o.config = R"({"shareUrl": ")" + kShareUrl + R"("})";
    GameRun run = RunGame(dir, script, o);
    ASSERT_EQ(run.exitCode, 0);

    EXPECT_EQ(run.query(std::string(kCard) + "/ShareScore")["text"], "27");
    EXPECT_EQ(run.query(std::string(kCard) + "/Erweima")["active"], true);
    EXPECT_EQ(DumpAt(run, 1013)["bridge"], "host");
    EXPECT_EQ(DumpAt(run, 1013)["share"]["saved"], "");
    EXPECT_EQ(DumpAt(run, 1045)["share"]["processing"], false);
    const std::string saved = DumpAt(run, 1045)["share"]["saved"];
    // --now is 2026-01-05 10:00:00; the share ends about 17 s later.
    EXPECT_EQ(saved.rfind("Whiskbot-20260105-1000", 0), 0u) << saved;
    const fs::path picture = fs::path(dir / "Screenshots") / saved;
    ASSERT_TRUE(fs::exists(picture)) << picture;
    EXPECT_EQ(DumpAt(run, 1060)["msgBoxes"]["active"], true);
    EXPECT_EQ(DumpAt(run, 1060)["msgBoxes"]["title"], "Share");
    std::string tip = run.query("Canvas/uiMessageBox/root/content")["text"];
    // Where the picture went, in words: the folder's name and the file's, not the raw path.
    EXPECT_NE(tip.find("Screenshots"), std::string::npos) << tip;
    EXPECT_NE(tip.find("\n" + saved), std::string::npos) << tip;
    EXPECT_EQ(tip.find(dir.str()), std::string::npos) << tip;
    EXPECT_EQ(run.query("Canvas/uiMessageBox/root/btnOk/Text")["text"], "OK");

    Image shot, end;
    ASSERT_TRUE(ScreenCapture::LoadPNG(picture.string(), shot));
    ASSERT_TRUE(ScreenCapture::LoadPNG(dir / "end.png", end));
    // Kept for review beside the screen shapes' pictures.
    fs::create_directories(fs::path(WHISKBOT_SHOTS_DIR) / "share");
    fs::copy_file(picture, fs::path(WHISKBOT_SHOTS_DIR) / "share" / "card-en.png", fs::copy_options::overwrite_existing);
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 1920);
    EXPECT_EQ(ReadCodes(shot), std::vector<std::string>{kShareUrl});
    int module = 0;
    EXPECT_TRUE(OnQuietZone(shot, module)) << "module " << module;
    EXPECT_GE(module, 3) << "each module several pixels";
    // The end frame shows the card again with its close control (top right,
    // 130 pixels) and without the code, which is hidden after the share.
    EXPECT_TRUE(ReadCodes(end).empty());
    EXPECT_GT(Difference(shot, end, 1080 - 100 - 65, 110 - 65, 130, 130), 20.0);
    EXPECT_LT(Difference(shot, end, 100, 300, 880, 400), 1.0);  // the title and the score: the same
    EXPECT_TRUE(GameErrors(DumpAt(run, 1060)).empty()) << GameErrors(DumpAt(run, 1060));
}

TEST(ShareScenario, TheCardClosesOnItsCloseControlAndOnTheBackKey) {
    TempDir dir;
    SeedStore(dir, {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 30}});
    std::string script = FallOffTheHalfFloor() + "815 tap Canvas/OverView/BG/AdPanel/GiveUp\n" + "1010 tap " +
                         kOverPanel + "/Share\n1040 query " + kCard + "\n1045 tap Canvas/uiMessageBox/root/btnOk\n1050 tap " + kCard +
                         "/CloseShareBG\n1053 query " + kCard + "\n1060 tap " + kOverPanel +
                         "/Share\n1090 query " + kCard + "\n1090 query Canvas/uiMessageBox/root\n1092 tap Canvas/uiMessageBox/root/btnOk\n" +
                         "1094 query Canvas/uiMessageBox/root\n1095 key back\n1096 query " + kCard +
                         "\n1096 query " + kOverPanel + "\n1096 dump\n";
    RunOptions o = Frames(1100);
    o.seed = kHalfFloorSeed;
    GameRun run = RunGame(dir, script, o);
    ASSERT_EQ(run.exitCode, 0);
    auto card = run.queries(kCard);
    ASSERT_EQ(card.size(), 4u);
    EXPECT_EQ(card[0]["active"], true);
    EXPECT_EQ(card[1]["active"], false);
    EXPECT_EQ(card[2]["active"], true);
    EXPECT_EQ(card[3]["active"], false);
    // The share's message box lies over the card and has no close button:
    // back goes to the topmost open panel, so the box is answered first.
    auto box = run.queries("Canvas/uiMessageBox/root");
    ASSERT_EQ(box.size(), 2u);
    EXPECT_EQ(box[0]["active"], true);
    EXPECT_EQ(box[1]["active"], false);
    EXPECT_EQ(run.query(kOverPanel)["active"], true);  // back closed only the card
    EXPECT_EQ(DumpAt(run, 1096)["gameState"], "OVER");
    // Two shares, two pictures.
    int pictures = 0;
    for (auto& e : fs::directory_iterator(dir / "Screenshots")) pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, 2);
}

// Without a configured share address the code carries this player's rank
// page, in the page language of the device's language from the first scene on.
TEST(ShareScenario, TheCodeCarriesTheRankPageInTheDevicesLanguage) {
    for (const auto& [language, page] : {std::pair{"zh-CN", "cn"}, std::pair{"en", "en"}}) {
        SCOPED_TRACE(language);
        TempDir dir;
        SeedStore(dir, {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 30}});
        std::string script = FallOffTheHalfFloor() + "815 tap Canvas/OverView/BG/AdPanel/GiveUp\n1010 tap " +
                             kOverPanel + "/Share\n1045 dump\n";
        RunOptions o = Frames(1050).Language(language);
        o.seed = kHalfFloorSeed;
        GameRun run = RunGame(dir, script, o);
        ASSERT_EQ(run.exitCode, 0);
        const std::string saved = DumpAt(run, 1045)["share"]["saved"];
        ASSERT_FALSE(saved.empty());
        Image shot;
        ASSERT_TRUE(ScreenCapture::LoadPNG((fs::path(dir / "Screenshots") / saved).string(), shot));
        const std::vector<std::string> codes = ReadCodes(shot);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_NE(codes[0].find("/whiskbot_rank/index.html?"), std::string::npos) << codes[0];
        const std::string tail = std::string("&language=") + page;
        EXPECT_EQ(codes[0].substr(codes[0].size() - tail.size()), tail) << codes[0];
    }
}
}  // namespace
