#pragma once
#include <string>

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The font and label-cache switches the text rasteriser reads.
namespace TextRaster {
// The default font file; empty asks WHISKBOT_FONT, then fontconfig, then the
// usual install paths.
void SetDefaultFontPath(const std::string& path);
std::string DefaultFontPath();
// Starts the fontconfig query on a thread, so the first label need not wait
// for it (it runs a program that reads all font configuration).
void FindDefaultFontAhead();
void SetCacheEnabled(bool on);
bool cacheEnabled();
long rasterCount();
void CountRaster();
}  // namespace TextRaster
