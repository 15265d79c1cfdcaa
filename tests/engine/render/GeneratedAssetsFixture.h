#pragma once
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/assets/Assets.h"

// A headless app reading the build's generated tree, as the game does.
class GeneratedAssetsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Assets::SetRoots({WHISKBOT_ASSET_DIR});
    }
    void TearDown() override {
        Assets::SetRoots({});
        AppTest::TearDown();
    }
};
