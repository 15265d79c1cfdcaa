#pragma once
#include <string>

// The scene's own labels: Chinese for the three Chinese system languages,
// English for every other.
bool SceneInChinese();
inline std::string Tx(const char* zh, const char* en) { return SceneInChinese() ? zh : en; }
