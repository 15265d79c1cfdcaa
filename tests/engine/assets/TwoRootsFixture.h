#pragma once
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "TempDir.h"

// Two asset roots: "art" (an artist's overrides, searched first) over "gen"
// (the generated tree); the log is quiet and empty.
class TwoRootsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        Assets::SetRoots({art.path.string(), gen.path.string()});
    }
    void TearDown() override {
        Assets::SetRoots({});
        Log::SetEcho(true);
    }
    TempDir art, gen;
};
