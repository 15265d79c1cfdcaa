#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/images/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/GeneratedAssetsFixture.h"
#include "scene/FieldBackground.h"

namespace {

class BackgroundCoverageTest : public GeneratedAssetsTest {
protected:
    void SetUp() override {
        GeneratedAssetsTest::SetUp();
        tiles = BuildFieldBackground(nullptr);
    }
    // The world spans of both tiles' sky pictures, merged where they touch.
    std::vector<std::pair<float, float>> SkySpans() const {
        std::vector<std::pair<float, float>> spans;
        for (GameObject* tile : tiles) {
            GameObject* sky = tile->FindChild("Sky");
            for (size_t i = 0; sky && i < sky->childCount(); ++i) {
                GameObject* piece = sky->GetChild(i);
                auto* sr = piece->GetComponent<SpriteRenderer>();
                float h = sr->sprite->worldSize().y * piece->transform.lossyScale().y;
                float y = piece->transform.position().y;
                spans.push_back({y - h / 2, y + h / 2});
            }
        }
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<float, float>> merged;
        for (auto s : spans) {
            if (!merged.empty() && s.first <= merged.back().second + 1e-3f)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        }
        return merged;
    }
    static bool Covers(const std::vector<std::pair<float, float>>& spans, float lo, float hi) {
        for (auto s : spans)
            if (s.first <= lo && s.second >= hi) return true;
        return false;
    }
    std::vector<GameObject*> tiles;
};

// Climbing with the tiles' leapfrog (the lower tile moves 180 up once the
// player is 30 above it), the sky always fills the screen, also while the
// camera (4 above the player, half height 9.6) lags well behind a climb.
TEST_F(BackgroundCoverageTest, SkyFillsTheScreenThroughoutTheClimb) {
    ASSERT_EQ(tiles.size(), 2u);
    for (float player = -5; player < 600; player += 0.25f) {
        if (player > tiles[0]->transform.position().y + 30) {
            tiles[0]->transform.Translate({0, 180, 0});
            std::swap(tiles[0], tiles[1]);
        }
        for (float lag : {0.0f, 12.0f}) {
            float camera = player + 4 - lag;
            ASSERT_TRUE(Covers(SkySpans(), camera - 9.6f, camera + 9.6f)) << "player at " << player << ", lag " << lag;
        }
    }
}

}  // namespace
