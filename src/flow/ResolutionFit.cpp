#include "flow/ResolutionFit.h"

#include <algorithm>
#include <cstdio>

ResolutionFit FitResolution(float screenWidth, float screenHeight, float defaultPosModfy) {
    float r = screenHeight / screenWidth;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(r));
    ResolutionFit fit{defaultPosModfy, r / 1.777775f * 9.6f, text};
    const std::string& t = fit.ratioText;
    if (t == "1.778" || t == "1.783")
        fit.cameraPosModfy = -1.6f;
    else if (t == "2.166" || t == "2.112")
        fit.cameraPosModfy = 0;
    else if (t == "2.815")
        fit.cameraPosModfy = 3;
    // Screens wider than 9:16 see less height: the view keeps its bottom
    // edge where the 9:16 one has it (9.6 + 1.6 below the start height), so
    // the starting floor and the menu's character stay in the frame.
    if (r < 1.7777f) fit.cameraPosModfy = std::min(fit.cameraPosModfy, fit.halfHeight - kBottomBelowStart);
    return fit;
}
