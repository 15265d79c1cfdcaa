#pragma once
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/images/Resources.h"

// A headless app reading the build's generated tree, as the game does.
class GeneratedAssetsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Resources::SetRoots({WHISKBOT_ASSET_DIR});
    }
    void TearDown() override {
        Resources::SetRoots({});
        AppTest::TearDown();
    }
};
