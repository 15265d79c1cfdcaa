#pragma once
#include <string_view>

// The device languages the game tells apart. Every language that is not one
// of the three Chinese variants is shown as English.
enum class SystemLanguage : int {
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Other,
};

// "zh-CN", "zh-Hans" -> ChineseSimplified; "zh-TW", "zh-HK", "zh-Hant" ->
// ChineseTraditional; "zh" -> Chinese; "en..." -> English; else Other.
SystemLanguage LanguageFromCode(std::string_view code);
// The language rule: the Chinese variants stay, everything else is English.
SystemLanguage ApplyLanguageRule(SystemLanguage device);
bool IsChinese(SystemLanguage lang);
std::string_view ToString(SystemLanguage lang);
