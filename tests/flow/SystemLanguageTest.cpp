/*
 * Checks the path from a locale code to the language shown: LanguageFromCode parses the string,
 * then ApplyLanguageRule turns what is not Chinese into English. IsChinese is asked about that
 * final value, not about the parsed one.
 */
#include <gtest/gtest.h>

#include "flow/SystemLanguage.h"

namespace {

struct LanguageCase {
    const char* code;
    SystemLanguage shown;
    bool chinese;
};

TEST(SystemLanguageTest, ChineseVariantsStayEverythingElseIsEnglish) {
    // Hyphen and underscore have to parse alike, and an empty code ends as English.
    const LanguageCase cases[] = {
        {"zh-CN", SystemLanguage::ChineseSimplified, true},
        {"zh_CN", SystemLanguage::ChineseSimplified, true},
        {"zh-Hans", SystemLanguage::ChineseSimplified, true},
        {"zh-TW", SystemLanguage::ChineseTraditional, true},
        {"zh-HK", SystemLanguage::ChineseTraditional, true},
        {"zh", SystemLanguage::Chinese, true},
        {"ja", SystemLanguage::English, false},
        {"en", SystemLanguage::English, false},
        {"en-US", SystemLanguage::English, false},
        {"de-DE", SystemLanguage::English, false},
        {"", SystemLanguage::English, false},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.code);
        SystemLanguage shown = ApplyLanguageRule(LanguageFromCode(c.code));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(IsChinese(shown), c.chinese);
    }
}

}  // namespace
