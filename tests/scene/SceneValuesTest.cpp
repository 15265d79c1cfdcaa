/*
 * Feeds configurations to SceneValues::FromConfig and checks both results: the values in use and
 * the error lines. The first two tests cover numbers in range, out of range, of the wrong kind and
 * not finite. The last one holds the README's table against Ranges() and the defaults, so a
 * changed range or default needs its table row changed too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "scene/SceneValues.h"

namespace {
// The value read back need not be the one configured: the row with the unknown key reads
// lineGridDelta to show that it kept its default.
struct Case {
    const char* config;
    const char* name;
    double read;        // the value in use afterwards
    const char* error;  // start of the one error line, or "" for none
};
}  // namespace

// A value outside its range, or of the wrong kind, leaves the default in use
// with one error line; both ends of a range are valid.
TEST(SceneValues, OverridesOutsideTheirRangeKeepTheDefault) {
    // A fraction within the range is cut to a whole number, 7.9 to 7. The huge values matter
    // because lineGridDelta is whole: -2147483649 is one below the smallest 32-bit integer, and
    // 18446744073709551615 would turn into -1 if it wrapped, so the range has to be checked on the
    // number as given.
    const Case cases[] = {
        {R"({"lineGridDelta": 8})", "lineGridDelta", 8, ""},
        {R"({"lineGridDelta": 2})", "lineGridDelta", 2, ""},
        {R"({"lineGridDelta": 20})", "lineGridDelta", 20, ""},
        {R"({"lineGridDelta": 7.9})", "lineGridDelta", 7, ""},
        {R"({"lineGridDelta": 0})", "lineGridDelta", 6, "sceneValues: lineGridDelta 0 is outside 2 .. 20; the default 6 is used"},
        {R"({"lineGridDelta": 1.5})", "lineGridDelta", 6, "sceneValues: lineGridDelta 1.5 is outside"},
        {R"({"lineGridDelta": 1e30})", "lineGridDelta", 6, "sceneValues: lineGridDelta 1e+30 is outside"},
        {R"({"lineGridDelta": -2147483649})", "lineGridDelta", 6, "sceneValues: lineGridDelta -2.14748e+09 is outside"},
        {R"({"lineGridDelta": 18446744073709551615})", "lineGridDelta", 6, "sceneValues: lineGridDelta 1.84467e+19"},
        {R"({"playerFeet": 1e30})", "playerFeet", 0.92, "sceneValues: playerFeet 1e+30 is outside 0 .. 1.5"},
        {R"({"playerWidth": 1e308})", "playerWidth", 0.8, "sceneValues: playerWidth 1e+308 is outside 0.2 .. 2"},
        {R"({"playerWidth": 0})", "playerWidth", 0.8, "sceneValues: playerWidth 0 is outside"},
        {R"({"playerHalfHeight": 1e30})", "playerHalfHeight", 0.5, "sceneValues: playerHalfHeight 1e+30 is outside"},
        {R"({"startLineY": 1e308})", "startLineY", -9, "sceneValues: startLineY 1e+308 is outside -50 .. 50"},
        {R"({"startLineY": -50})", "startLineY", -50, ""},
        {R"({"ghostSpeed": 1e308})", "ghostSpeed", 0.8, "sceneValues: ghostSpeed 1e+308 is outside 0 .. 20"},
        {R"({"ghostSpeed": 0})", "ghostSpeed", 0, ""},
        {R"({"maxPower": -1})", "maxPower", 1820, "sceneValues: maxPower -1 is outside 1 .. 10000"},
        {R"({"aniDeltaTime": 0})", "aniDeltaTime", 0.08, "sceneValues: aniDeltaTime 0 is outside"},
        {R"({"jumpSensitiviy": "4"})", "jumpSensitiviy", 4, "sceneValues: jumpSensitiviy is not a number"},
        {R"({"topKillGravity": true})", "topKillGravity", 1.2, "sceneValues: topKillGravity is not a number"},
        {R"({"nonsense": 1})", "lineGridDelta", 6, "sceneValues: unknown value nonsense"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        nlohmann::json config = {{"sceneValues", nlohmann::json::parse(c.config)}};
        SceneValues v = SceneValues::FromConfig(config, &errors);
        // Reading through ToJson lets one line look up any value by name; the tolerance allows for
        // decimals such as 0.92 that have no exact binary form.
        EXPECT_NEAR(v.ToJson()[c.name].get<double>(), c.read, 1e-6) << c.config;
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.config;
            // rfind with position 0 tests for a prefix, so a row may give just the start of the
            // message.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        } else {
            // The message, with its errors[0], is evaluated only when the check fails, so an empty
            // list is not indexed.
            EXPECT_TRUE(errors.empty()) << c.config << ": " << errors[0];
        }
    }
}

// Not-a-number compares false with everything, so a check written as "below the minimum or above
// the maximum" would let it through. JSON text cannot hold these values, which is why the object
// is built in code.
TEST(SceneValues, NotANumberAndInfinityKeepTheDefault) {
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        std::vector<std::string> errors;
        nlohmann::json config = {{"sceneValues", {{"bottomKillSpeed", bad}, {"lineGridDelta", bad}}}};
        SceneValues v = SceneValues::FromConfig(config, &errors);
        EXPECT_EQ(v.bottomKillSpeed, SceneValues().bottomKillSpeed);
        EXPECT_EQ(v.lineGridDelta, SceneValues().lineGridDelta);
        EXPECT_EQ(errors.size(), 2u);
    }
}

// The README's table shows every value with the range the code checks.
TEST(SceneValues, TheReadmeTableGivesEveryValueItsRangeAndDefault) {
    // A README that cannot be opened gives no lines, and the row count at the end then fails.
    std::ifstream readme(std::string(WHISKBOT_SOURCE_DIR) + "/README.md");
    const nlohmann::json ranges = SceneValues::Ranges();
    const nlohmann::json defaults = SceneValues().ToJson();
    // "−9" in the README is a minus sign, not a hyphen.
    auto number = [](std::string s) {
        // The sign takes several bytes in UTF-8, so its whole length is cut off and a hyphen put
        // in front for stod, which ignores whatever follows the number.
        const std::string minus = "\u2212";
        if (s.rfind(minus, 0) == 0) s = "-" + s.substr(minus.size());
        return std::stod(s);
    };
    int rows = 0;
    for (std::string line; std::getline(readme, line);) {
        // | `name` | default | min .. max ... | what it is |
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
        // The text before the first bar is cell 0, so the name is in cell 1, after a space and a
        // backtick. For " `startLineY` " the closing backtick is at 12, and 12 - 2 = 10 characters
        // are taken.
        if (cells.size() < 4 || cells[1].size() < 4 || cells[1][1] != '`') continue;
        const std::string name = cells[1].substr(2, cells[1].find('`', 2) - 2);
        // Other tables in the README may also start with a name in backticks; those rows are
        // passed over.
        if (!ranges.contains(name)) continue;
        ++rows;
        std::stringstream range(cells[3]);
        std::string lo, dots, hi;
        range >> lo >> dots >> hi;
        ASSERT_EQ(dots, "..") << line;
        // Dropping the space after the bar puts the minus sign first, where number() looks for it.
        EXPECT_NEAR(number(cells[2].substr(1)), defaults[name].get<double>(), 1e-6) << name;
        EXPECT_EQ(number(lo), ranges[name][0].get<double>()) << name;
        EXPECT_EQ(number(hi), ranges[name][1].get<double>()) << name;
    }
    EXPECT_EQ(rows, int(ranges.size()));
}
