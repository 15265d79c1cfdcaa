#include <gtest/gtest.h>

#include "flow/ResolutionFit.h"

namespace {

struct FitCase {
    float w, h;
    const char* text;
    float posModfy;  // the default is 0.5, so an unmatched ratio shows it
    float halfHeight;
};

TEST(ResolutionFitTest, TableRowsAndSceneDefault) {
    const FitCase cases[] = {
        {1080, 1920, "1.778", -1.6f, 9.6f},
        {720, 1280, "1.778", -1.6f, 9.6f},
        {1080, 1926, "1.783", -1.6f, 9.6300f},
        {1080, 2340, "2.167", 0.5f, 11.7001f},  // no row: the scene value stays
        {1080, 2339, "2.166", 0.0f, 11.6951f},
        {1080, 2281, "2.112", 0.0f, 11.4050f},
        {1080, 3040, "2.815", 3.0f, 15.2003f},
        // Wider than 9:16: lowered so the view ends where the 9:16 one does.
        {1080, 1080, "1.000", -5.8f, 5.4000f},
        {1536, 2048, "1.333", -4.0f, 7.2000f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.text);
        ResolutionFit fit = FitResolution(c.w, c.h, 0.5f);
        EXPECT_EQ(fit.ratioText, c.text);
        EXPECT_NEAR(fit.cameraPosModfy, c.posModfy, 1e-4);
        EXPECT_NEAR(fit.halfHeight, c.halfHeight, 1e-3);
    }
}

TEST(ResolutionFitTest, VisibleWidthIsTheSameOnEveryScreen) {
    for (float h : {1440.f, 1920.f, 2340.f, 2400.f, 3040.f}) {
        ResolutionFit fit = FitResolution(1080, h, 0);
        float width = 2 * fit.halfHeight * 1080 / h;
        EXPECT_NEAR(width, 2 * 9.6 / 1.777775, 1e-3) << h;
    }
}

}  // namespace
