#pragma once
#include <string>

// The scene's own labels: Chinese for the three Chinese system languages,
// English for every other.
bool SceneInChinese();
inline std::string Tx(const char* zh, const char* en) { return SceneInChinese() ? zh : en; }

// The game's Chinese name, on the title screen and the window: "the
// cat-whiskered robot", the whiskers the English name is made of.
inline constexpr const char* kGameNameZh = "猫须机器人";
