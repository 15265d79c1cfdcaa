#pragma once
#include <string>

#include "flow/GameWords.h"

// The scene's own labels: Chinese for the three Chinese system languages,
// English for every other. The language is the app's whose scene was built
// last: BuildGameScene sets it from the app it is handed, before any label.
void SetSceneLanguage(const std::string& code);
bool SceneInChinese();
inline std::string Tx(const char* zh, const char* en) { return SceneInChinese() ? zh : en; }
inline std::string Tx(const Words& w) { return Tx(w.zh, w.en); }

// Who made the game and the libraries it is built on, with their licences.
std::string CreditsText();

// The game's Chinese name, on the title screen and the window: "the
// cat-whiskered robot", the whiskers the English name is made of.
inline constexpr const char* kGameNameZh = "猫须机器人";
