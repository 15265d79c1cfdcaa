#pragma once
#include <string>

// How the camera fits a portrait screen: a height offset picked from a table
// of known aspect ratios, and a half-height that keeps the visible width at
// about 10.8 world units on every screen.
struct ResolutionFit {
    float cameraPosModfy;  // the table's offset, or the given default
    float halfHeight;
    std::string ratioText;  // height / width with three decimals
};

// How far below the camera's start height the 9:16 view ends.
inline constexpr float kBottomBelowStart = 11.2f;

ResolutionFit FitResolution(float screenWidth, float screenHeight, float defaultPosModfy);
