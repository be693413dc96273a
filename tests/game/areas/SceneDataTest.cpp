// Scene lists too short for the indices the area manager and the camera bounds use: refused
// by the composer's check with the field named, and never read out of range at run time.
#include <gtest/gtest.h>

#include <functional>

#include "AreaFixture.h"

class SceneDataTest : public AreaFixture {};

TEST_F(SceneDataTest, AreaManagerRefusesShortListsNamingTheField) {
    struct Case {
        const char* field;
        std::function<void(AreaUnloackManager&)> spoil;
    };
    const Case cases[] = {
        {"toUnlockAera", [](AreaUnloackManager& a) { a.toUnlockAera = {10, 25, 40}; }},
        {"toUnlockAera", [](AreaUnloackManager& a) { a.toUnlockAera = {10, 25, 25, 60}; }},
        {"cameraNextPos", [](AreaUnloackManager& a) { a.cameraNextPos.pop_back(); }},
        {"lockCoulds", [](AreaUnloackManager& a) { a.lockCoulds.resize(3); }},
    };
    AddAreaManager();
    std::string error;
    EXPECT_TRUE(area->CheckSceneData(error)) << error;
    for (const Case& c : cases) {
        AreaUnloackManager probe;
        probe.toUnlockAera = area->toUnlockAera;
        probe.cameraNextPos = area->cameraNextPos;
        probe.lockCoulds = area->lockCoulds;
        c.spoil(probe);
        error.clear();
        EXPECT_FALSE(probe.CheckSceneData(error)) << c.field;
        EXPECT_NE(error.find(std::string("AreaUnloackManager.") + c.field), std::string::npos) << error;
    }
}

TEST_F(SceneDataTest, ShortListsAtRunTimeAreSkippedNotRead) {
    PlayRegular(0, 2, 12);
    AddAreaManager();
    area->toUnlockAera = {10};
    area->cameraNextPos.clear();
    area->lockCoulds.clear();
    StepFrames(1);
    EXPECT_EQ(Counter(), "12 / 10");  // no threshold for area 2: the target stays as it was

    gm->CurrentLvlUnloakedArea = 3;
    area->NextAreaUnlocked();  // no camera goal: the clouds clear at once
    area->ShowNotification(3);
    EXPECT_EQ(hub->areNameText->text, "Area 3");
    area->areaSprites.clear();
    area->ShowNotification(2);
    EXPECT_EQ(hub->areaImage->sprite, level->areaSprites[3]);
    StepFrames(2);
}

TEST_F(SceneDataTest, CameraClampRefusesFewerThanFiveBounds) {
    auto* clamp = camera->gameObject()->AddComponent<CameraClamp>();
    std::string error;
    EXPECT_FALSE(clamp->CheckSceneData(error));
    EXPECT_NE(error.find("CameraClamp.maps"), std::string::npos) << error;
    for (int i = 0; i < 5; ++i) {
        clamp->maps.push_back(engine->CreateGameObject("Bounds")->AddComponent<eng::SpriteRenderer>());
        clamp->maxFOVs.push_back(10);
    }
    EXPECT_TRUE(clamp->CheckSceneData(error)) << error;
    clamp->maxFOVs.resize(4);
    EXPECT_FALSE(clamp->CheckSceneData(error));
    EXPECT_NE(error.find("CameraClamp.maxFOVs"), std::string::npos) << error;
}
