/*
 * Turns a device language code into one of the enum's values and reduces that to what the game
 * displays. The code is normalised first, so the matching needs to know just one spelling.
 */
#include "flow/SystemLanguage.h"

#include <string>

namespace {
// Changes ASCII letters only, so the result does not depend on the locale; "zh_TW" becomes
// "zh-tw".
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c == '_') c = '-';
    }
    return out;
}
}  // namespace

SystemLanguage LanguageFromCode(std::string_view code) {
    std::string c = Lower(code);
    if (c == "zh") return SystemLanguage::Chinese;
    if (c.starts_with("zh-")) {
        // "zh-Hant-HK" leaves "hant-hk", hence the prefix test. Regions not listed, such as "sg",
        // fall to Simplified.
        std::string region = c.substr(3);
        if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant"))
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (c == "en" || c.starts_with("en-")) return SystemLanguage::English;
    return SystemLanguage::Other;
}

bool IsChinese(SystemLanguage lang) {
    return lang == SystemLanguage::Chinese || lang == SystemLanguage::ChineseSimplified ||
           lang == SystemLanguage::ChineseTraditional;
}

// "fr" arrives as Other and leaves as English.
SystemLanguage ApplyLanguageRule(SystemLanguage device) {
    return IsChinese(device) ? device : SystemLanguage::English;
}

std::string_view ToString(SystemLanguage lang) {
    switch (lang) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Other: return "Other";
    }
    return "?";
}
