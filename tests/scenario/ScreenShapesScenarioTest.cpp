// Every screen of the game on the phone and tablet shapes players have, and
// in landscape windows: the frame has the screen's pixels, no UI element lies
// outside the game area or over another it should not, each screen's
// backdrop covers the game area, no seam runs across it and, beside a 3:4
// area, the sides are filled.
// The pictures are kept for review under <build>/screenshots/<WxH>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/images/ScreenCapture.h"
#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

using namespace fieldrun;

namespace {

struct Shape {
    const char* size;
    int w, h;
};
// Test output names a shape by its size, not by its bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.size; }

const Shape kShapes[] = {
    {"1080x1920", 1080, 1920}, {"1080x2340", 1080, 2340}, {"1080x2400", 1080, 2400},
    {"1440x3200", 1440, 3200}, {"1536x2048", 1536, 2048}, {"1200x700", 1200, 700}, {"1920x1080", 1920, 1080},
};

// Beside a 3:4 game area every column of the sides shows art, not the bare
// clear colour.
void ExpectSidesFilled(const Image& shot) {
    const int area = shot.height * 3 / 4, side = (shot.width - area) / 2;
    ASSERT_GT(side, 8);
    for (int x : {2, side / 2, side - 3, shot.width - side + 2, shot.width - 3}) {
        int black = 0;
        for (int y = 0; y < shot.height; ++y) {
            const uint8_t* p = &shot.rgba[(size_t(y) * shot.width + x) * 4];
            black += p[0] + p[1] + p[2] < 12;
        }
        EXPECT_LT(black, shot.height / 20) << "column " << x << " is bare";
    }
}

// No row of the game area is a hairline darker than the rows on either side
// across most of its width: the seam where two pictures that should meet
// leave the clear colour between them.
void ExpectNoSeams(const Image& shot) {
    const int area = std::min(shot.width, shot.height * 3 / 4), x0 = (shot.width - area) / 2;
    auto sum = [&](int x, int y) {
        const uint8_t* p = &shot.rgba[(size_t(y) * shot.width + x) * 4];
        return int(p[0]) + p[1] + p[2];
    };
    for (int y = 1; y + 1 < shot.height; ++y) {
        int dark = 0;
        for (int x = x0; x < x0 + area; ++x) {
            const int c = sum(x, y);
            dark += c < sum(x, y - 1) - 120 && c < sum(x, y + 1) - 120;
        }
        EXPECT_LT(dark, area * 6 / 10) << "a seam runs along row " << y;
    }
}

struct ScreenCase {
    const char* name;
    std::string script;  // "layout" and "dump" are added on the last frame
    int frames;
    int seed;
    bool cheat;            // the debug panel enabled in the store
    const char* fsm;
    const char* backdrop;  // a UI node that must cover the whole screen, or null
    const char* strip = nullptr;  // a strip that slides past the screen's edges, or null
    // Captions of this name (the last path part) in the strip that a player
    // must read: drawn at least kReadableLine pixels a line however their
    // card is scaled.
    const char* readable = nullptr;
};

// A line of a caption about 51 px high on screen, whose capitals are about 36 px.
constexpr double kReadableLine = 58;

std::vector<ScreenCase> Screens() {
    return {
        {"start", "", 30, 7, false, "screen", "Canvas/StartScreen"},
        {"menu", "15 tap Canvas/StartScreen\n", 60, 7, false, "Menu", nullptr},
        {"settings", "15 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Setting\n", 60, 7, false, "Menu",
         "Canvas/MenuView/SettingPanel"},
        {"store", "15 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Skin\n", 70, 7, false, "Menu", nullptr,
         "Canvas/SkinPanel/SkinView", "Name"},
        {"wheel", "15 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Wheel\n", 70, 7, false, "Menu", nullptr,
         "Canvas/MenuView/WheelBetPanel/Pool"},
        {"calendar", "15 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Gift7Day\n", 70, 7, false, "Menu", nullptr},
        {"midrun", std::string(kIntoRun) + PullScript(kClimbToHalfFloor[0]) + PullScript(kClimbToHalfFloor[1]), 320,
         kHalfFloorSeed, false, "Play", nullptr},
        {"pause", std::string(kIntoRun) + "90 tap Canvas/GameView/Pause\n", 110, 7, false, "ad",
         "Canvas/PausePanel"},
        {"results", FallOffTheHalfFloor(), 1020, kHalfFloorSeed, true, "Over", "Canvas/OverView/BG"},
    };
}

struct Node {
    std::string path;
    double x, y, w, h, alpha;
    bool button, text, world;
    double lineHeight = 0;  // the drawn text's height a line
};

std::vector<Node> Nodes(const nlohmann::json& layout) {
    std::vector<Node> out;
    for (auto& n : layout["nodes"]) {
        auto r = n["rect"];
        bool text = n.contains("text") && !n["text"].get<std::string>().empty();
        out.push_back({n["path"], r[0], r[1], r[2], r[3], n["alpha"], n.value("button", false), text,
                       n.value("world", false)});
        if (text) {
            const std::string t = n["text"];
            const double lines = 1.0 + double(std::count(t.begin(), t.end(), '\n'));
            out.back().lineHeight = n["textRect"][3].get<double>() / lines;
        }
    }
    return out;
}

bool Under(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}
bool Related(const Node& a, const Node& b) { return a.path == b.path || Under(a.path, b.path) || Under(b.path, a.path); }

// How far two rects overlap in each direction (negative: apart).
double OverlapX(const Node& a, const Node& b) { return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x); }
double OverlapY(const Node& a, const Node& b) { return std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y); }
bool Contains(const Node& outer, const Node& inner, double slack = 1) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

bool CoversScreen(const Node& n, double W, double H) {
    return n.x <= 0.5 && n.y <= 0.5 && n.x + n.w >= W - 0.5 && n.y + n.h >= H - 0.5;
}

// A control or a caption must not lie over another one, unless they belong
// together (one inside the other's subtree) or where they meet the lower one
// is hidden under an opaque picture drawn between them (a dialog's card).
// Full-screen backdrops are layers, not controls.
void ExpectNoOverlaps(const std::vector<Node>& nodes, double W, double H) {
    constexpr double kSlack = 4;
    auto control = [&](const Node& n) { return !n.world && (n.button || n.text) && !CoversScreen(n, W, H); };
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& a = nodes[i];
        if (!control(a)) continue;
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const Node& b = nodes[j];
            if (!control(b) || Related(a, b)) continue;
            if (OverlapX(a, b) <= kSlack || OverlapY(a, b) <= kSlack) continue;
            Node meet{"", std::max(a.x, b.x), std::max(a.y, b.y), OverlapX(a, b), OverlapY(a, b), 1, false, false,
                      false};
            bool hidden = false;
            for (size_t k = i + 1; k < j && !hidden; ++k) hidden = nodes[k].alpha > 0.9 && Contains(nodes[k], meet);
            EXPECT_TRUE(hidden) << a.path << " [" << a.x << "," << a.y << " " << a.w << "x" << a.h << "] under "
                                << b.path << " [" << b.x << "," << b.y << " " << b.w << "x" << b.h << "]";
        }
    }
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, EveryScreenFitsDrawsAtTheScreenSizeAndCoversIt) {
    const Shape shape = GetParam();
    const std::filesystem::path keep = std::filesystem::path(WHISKBOT_SHOTS_DIR) / shape.size;
    std::filesystem::create_directories(keep);
    for (const char* language : {"en", "zh-CN"}) {
        for (const ScreenCase& c : Screens()) {
            SCOPED_TRACE(std::string(c.name) + " " + language + " " + shape.size);
            TempDir dir;
            if (c.cheat) SeedStore(dir, {});
            std::string png = dir / "shot.png";
            RunOptions o = Frames(c.frames).Screen(shape.size).Screenshot(png).Language(language);
            o.seed = c.seed;
            std::string last = std::to_string(c.frames - 1);
            GameRun run = RunGame(dir, c.script + last + " layout\n" + last + " dump\n", o);
            ASSERT_EQ(run.exitCode, 0);
            const nlohmann::json d = run.dumps().front();
            EXPECT_EQ(d["fsmState"], c.fsm);
            // The inert statistics binding writes its one line by design.
            for (auto& e : d["errors"]) EXPECT_EQ(e, "Current platform not implemented！") << d["errors"];

            // The frame has the screen's own pixels.
            std::ifstream f(png, std::ios::binary);
            unsigned char head[24] = {};
            ASSERT_TRUE(f.read(reinterpret_cast<char*>(head), 24));
            auto be = [&](int at) { return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | head[at + 3]; };
            EXPECT_EQ(be(16), shape.w);
            EXPECT_EQ(be(20), shape.h);
            Image shot;
            ASSERT_TRUE(ScreenCapture::LoadPNG(png, shot));
            ExpectNoSeams(shot);
            if (shape.w * 4 > shape.h * 3) ExpectSidesFilled(shot);
            std::filesystem::copy_file(png, keep / (std::string(c.name) + "-" + language + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);

            nlohmann::json layout;
            for (auto& l : run.lines)
                if (l.contains("layout")) layout = l["layout"];
            ASSERT_TRUE(layout.is_object());
            const double W = layout["screen"][0], H = layout["screen"][1];
            // Matched to the width on 9:16 and taller, to the height on wider
            // screens, and at most 3:4 wide.
            if (shape.w * 16 <= shape.h * 9) {
                EXPECT_DOUBLE_EQ(W, 1080);
            } else {
                EXPECT_DOUBLE_EQ(H, 1920);
            }
            if (shape.w * 4 >= shape.h * 3) {
                EXPECT_DOUBLE_EQ(W, 1440);
            }
            std::vector<Node> nodes = Nodes(layout);
            for (const Node& n : nodes) {
                if (n.world || (c.strip && Under(n.path, c.strip))) continue;
                EXPECT_TRUE(n.x >= -1 && n.y >= -1 && n.x + n.w <= W + 1 && n.y + n.h <= H + 1)
                    << n.path << " lies outside the " << W << "x" << H << " game area: [" << n.x << "," << n.y << " "
                    << n.w << "x" << n.h << "]";
            }
            ExpectNoOverlaps(nodes, W, H);
            // A finger finds every control: at least 120 pixels each way on a
            // 1080-wide screen (the debug panel is a developer's tool).
            for (const Node& n : nodes) {
                if (!n.button || n.world || CoversScreen(n, W, H) || n.path.find("/Cheat") != std::string::npos) continue;
                EXPECT_TRUE(n.w >= 119.5 && n.h >= 119.5) << n.path << " is " << n.w << "x" << n.h;
            }
            if (c.readable) {
                const std::string tail = std::string("/") + c.readable;
                int seen = 0;
                for (const Node& n : nodes) {
                    if (!n.text || !Under(n.path, c.strip) || n.path.size() < tail.size() ||
                        n.path.compare(n.path.size() - tail.size(), tail.size(), tail) != 0)
                        continue;
                    ++seen;
                    EXPECT_GE(n.lineHeight, kReadableLine) << n.path << " is too small to read";
                }
                EXPECT_GT(seen, 0) << "no " << c.readable << " shown";
            }
            if (c.backdrop) {
                bool covers = false;
                for (const Node& n : nodes)
                    if (n.path == c.backdrop) covers = CoversScreen(n, W, H);
                EXPECT_TRUE(covers) << c.backdrop << " does not cover the screen";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string("s") + i.param.size; });

}  // namespace
