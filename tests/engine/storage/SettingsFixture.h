#pragma once
#include "engine/EngineFixture.h"

// A fresh folder for a store file, with the error log captured quietly.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEcho(true); }
    TempDir dir;
    std::string file() const { return dir / "settings.db"; }
};
