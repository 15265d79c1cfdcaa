#pragma once
#include <memory>

#include "engine/EngineFixture.h"
#include "services/GameServices.h"

// A headless app (AppTest) and the game's services for it: made once the app
// is configured, gone before it, as the game's entry does.
class ServicesAppTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        services = std::make_unique<GameServices>(app);
    }
    void TearDown() override {
        services.reset();
        AppTest::TearDown();
    }

    std::unique_ptr<GameServices> services;
};
