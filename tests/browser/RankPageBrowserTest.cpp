// The rank page in a real browser (headless Chromium) at a phone's width and
// on the desktop, in English and Chinese: nothing overflows sideways, the
// player's own row is on screen when the page opens, and the Chinese page
// shows no English words. The screenshots are kept for review under
// <build>/screenshots/rank/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RankPage.h"
#include "TempDir.h"
#include "engine/render/images/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

// The size is in CSS pixels and scale is the device pixel ratio, so a screenshot comes out w *
// scale pixels wide.
struct Viewport {
    const char* name;
    int w, h;
    double scale;
};
constexpr Viewport kPhone{"phone", 412, 915, 2.6}, kDesktop{"desktop", 1280, 800, 1};

// Measured in the page after it loaded, into a <pre> the test reads back.
constexpr const char* kProbe = R"(<script>
addEventListener('load', function () {
  var me = document.querySelector('li.me');
  var r = me ? me.getBoundingClientRect() : null;
  var out = {
    overflow: document.documentElement.scrollWidth - innerWidth,
    meVisible: !!r && r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth,
    latin: (document.body.innerText.match(/[A-Za-z]+/g) || []).concat(
      Array.prototype.map.call(document.images, function (i) { return i.alt; }).filter(function (a) { return /[A-Za-z]/.test(a); })),
    brokenImages: Array.prototype.filter.call(document.images, function (i) { return !i.naturalWidth; }).length
  };
  var pre = document.createElement('pre');
  pre.id = 'probe';
  pre.textContent = JSON.stringify(out);
  document.body.appendChild(pre);
});
</script>)";

// The first path that exists wins. An empty result means neither does, and SetUp fails on it
// before any command is built.
std::string Chromium() {
    for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (fs::exists(p)) return p;
    return {};
}

// Runs headless Chromium with args on url; returns what it printed.
std::string RunChromium(const TempDir& dir, const Viewport& v, const std::string& args, const std::string& url) {
    std::ostringstream cmd;
    // The line goes through the shell. timeout ends a browser that hangs, the profile sits in the
    // test's own folder so that no state comes from another browser, and the browser's complaints
    // go to a file so that only its real output is read back. The url stands in single quotes, so
    // it must not contain one.
    cmd << "timeout 60 " << Chromium() << " --headless --no-sandbox --disable-gpu --hide-scrollbars"
        << " --no-first-run --disable-extensions --user-data-dir=" << dir / "profile"
        << " --window-size=" << v.w << "," << v.h << " --force-device-scale-factor=" << v.scale
        << " --virtual-time-budget=3000 " << args << " '" << url << "' 2>" << dir / "chromium.err";
    std::string out;
    // If the shell cannot be started the result stays empty, which the callers notice as a missing
    // probe or a missing screenshot.
    if (FILE* p = popen(cmd.str().c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

class RankPageBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the browser is never run with an
        // empty path.
        ASSERT_FALSE(Chromium().empty()) << "chromium is not installed (tools/install-deps installs it)";
        // The page's pictures, where it links them.
        for (const std::string name : {"logo.png", "logo-cn.png"})
            Link(name);
        for (int i = 0; i < 16; ++i) Link("skin/" + std::to_string(i) + ".png");
        // Row i has place i + 1 and best 900 - 7 * i. Place 57 is therefore player-56 with 508,
        // which the "in-top" case below repeats, and the last row has 207.
        for (int i = 0; i < 100; ++i) top.push_back({i + 1, "player-" + std::to_string(i), 900 - 7 * i, 1});
    }
    void Link(const std::string& name) {
        // The page links its pictures relative to itself, under art/, while ArtPath says where the
        // asset tree keeps them. Names such as skin/0.png need their parent folder made first.
        fs::path to = dir.path / "art" / name;
        fs::create_directories(to.parent_path());
        fs::create_symlink(fs::path(WHISKBOT_ASSET_DIR) / RankPage::ArtPath(name), to);
    }
    // The page's measurements in viewport v.
    nlohmann::json Probe(const std::string& page, const Viewport& v) {
        std::string probed = page;
        // The script goes in before the last closing body tag, which the page must have: insert
        // throws when rfind finds nothing.
        probed.insert(probed.rfind("</body>"), kProbe);
        std::ofstream(dir / "probe.html") << probed;
        std::string dom = RunChromium(dir, v, "--dump-dom", "file://" + dir / "probe.html");
        // Only the element made by the probe matches this text, as the script's own source, also
        // in the dump, never spells the tag out.
        size_t at = dom.find("<pre id=\"probe\">");
        // An empty result is a JSON null, which the caller's is_object check reports as a page
        // that was not measured.
        if (at == std::string::npos) return {};
        // Skips the 16 characters of the opening tag.
        at += 16;
        std::string text = dom.substr(at, dom.find("</pre>", at) - at);
        // Quotes that arrive escaped would keep the text from parsing. Each round removes one
        // escape, so the loop ends.
        for (size_t q; (q = text.find("&quot;")) != std::string::npos;) text.replace(q, 6, "\"");
        // With exceptions off, bad text gives a discarded value, which is not an object either.
        return nlohmann::json::parse(text, nullptr, false);
    }
    // A screenshot of the page as a player opens it, kept for review.
    void Shoot(const std::string& page, const Viewport& v, const std::string& name) {
        // The page is written without the probe, so the measurements do not appear in the picture.
        std::ofstream(dir / "index.html") << page;
        const std::string png = dir / "shot.png";
        RunChromium(dir, v, "--screenshot=" + png, "file://" + dir / "index.html");
        Image shot;
        ASSERT_TRUE(ScreenCapture::LoadPNG(png, shot)) << "no screenshot";
        // The phone gives 412 * 2.6 = 1071.2, so 1071 pixels; the desktop gives 1280.
        EXPECT_EQ(shot.width, int(v.w * v.scale + 0.5));
        const fs::path keep = fs::path(WHISKBOT_SHOTS_DIR) / "rank";
        fs::create_directories(keep);
        fs::copy_file(png, keep / (name + ".png"), fs::copy_options::overwrite_existing);
    }
    TempDir dir;
    std::vector<store::RankRow> top;
};

TEST_F(RankPageBrowserTest, FitsThePhoneAndTheDesktopWithTheOwnRowOnScreen) {
    // A player below the top (with the players around), and one inside it.
    struct Own {
        const char* name;
        int64_t place, best;
        const char* uid;
    };
    // Place 117 lies beyond the 100 rows of top and its best of 40 is under the last row's 207.
    // Place 57 must agree with the row SetUp made for it, in uid and best.
    const Own owns[] = {{"below-top", 117, 40, "me"}, {"in-top", 57, 508, "player-56"}};
    for (bool chinese : {false, true}) {
        for (const Viewport& v : {kPhone, kDesktop}) {
            for (const Own& own : owns) {
                SCOPED_TRACE(std::string(chinese ? "zh-CN " : "en ") + v.name + " " + own.name);
                RankView view;
                view.top = top;
                view.own.known = true;
                view.own.uid = own.uid;
                view.own.place = own.place;
                view.own.best = own.best;
                // Neighbours are given only to a player outside top, in the order of the list: for
                // place 117 they are 115 with 42 and 116 with 41 above, 118 with 39 and 119 with
                // 38 below.
                if (own.place > 100) {
                    view.above = {{own.place - 2, "n-1", own.best + 2, 1}, {own.place - 1, "n-2", own.best + 1, 1}};
                    view.below = {{own.place + 1, "n-3", own.best - 1, 1}, {own.place + 2, "n-4", own.best - 2, 1}};
                }
                const std::string page = RankPage::Render(view, chinese);
                nlohmann::json m = Probe(page, v);
                ASSERT_TRUE(m.is_object()) << "the page was not measured";
                // This is the scroll width less the window's width, so zero or less means nothing
                // sticks out sideways.
                EXPECT_LE(m["overflow"].get<double>(), 0) << "wider than the screen";
                EXPECT_TRUE(m["meVisible"].get<bool>()) << "the player's row is off screen";
                EXPECT_EQ(m["brokenImages"], 0);
                if (chinese) {
                    // The list holds each run of Latin letters in the visible text and each
                    // picture's alt text that has any. It is gathered before the probe adds its
                    // own element, so the JSON's keys do not count. A uid printed on the page
                    // would.
                    EXPECT_TRUE(m["latin"].empty()) << m["latin"];
                }
                if (std::string(own.name) == "below-top")
                    Shoot(page, v, std::string(v.name) + "-" + (chinese ? "zh-CN" : "en"));
            }
        }
    }
}

}  // namespace
