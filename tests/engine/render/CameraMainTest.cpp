// Camera::main() while a scene is being built, when cameras are not enabled
// yet (scene code attaches objects to the camera it will show).
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

TEST_F(AppTest, MainCameraIsTheTaggedOneWhileTheSceneIsBuilt) {
    Camera* seen = nullptr;
    Camera* made = nullptr;
    app.scene().Load([&](Scene&) {
        GameObject::Create("Other")->AddComponent<Camera>();
        GameObject* g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        made = g->AddComponent<Camera>();
        seen = Camera::main();
    });
    EXPECT_EQ(seen, made);
    EXPECT_EQ(Camera::main(), made);
}

TEST_F(AppTest, NoMainCameraOnceTheBuildIsOverAndNoneIsEnabled) {
    GameObject* g = nullptr;
    app.scene().Load([&](Scene&) {
        g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        g->AddComponent<Camera>();
    });
    ASSERT_NE(Camera::main(), nullptr);
    g->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
