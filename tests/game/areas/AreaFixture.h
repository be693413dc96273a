// Shared scene of the area tests: a new process's state, a fresh progress record and the
// preference store on a private data folder, a game start hub with its panels and texts and a level description
// (all on an inactive holder, so their own starts stay out of the way), a main camera and
// an area manager with the thresholds 10, 25, 40, 60.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/areas/AreaUnloackManager.h"
#include "game/areas/CameraClamp.h"
#include "game/areas/LockCloudsManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/play/CollectablesManager.h"
#include "game/play/RayCastManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestProcess.h"

inline std::shared_ptr<eng::Sprite> TestSprite(const std::string& name, float w = 1, float h = 1) {
    return std::make_shared<eng::Sprite>(nullptr, eng::TextureRect{0, 0, w, h}, 1.0f, eng::Vector2{0.5f, 0.5f}, name);
}

class AreaFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // A test may end and start again (TearDown, SetUp) to play a second process on new data.
    void SetUp() override {
        process.emplace(testsupport::TestProcess::Store::InFolder);
        gm = GameManager::Instance();
        gm->isHardChallange = false;  // the scene-1 value, as the game start sets it
        save = std::make_shared<SaveData>();
        SaveData::Instance = save;
        engine = std::make_unique<eng::Engine>();

        holder = engine->CreateGameObject("Holder");
        holder->SetActive(false);
        hub = holder->AddComponent<GameStartManager>();
        GameStartManager::instance = hub;
        hub->areaUnlockedNotificaion = Panel("AreaNotice", true);
        hub->chllangeCompleteMenu = Panel("ChallengeComplete", true);
        hub->LevelClearPanel = Panel("LevelClear", false);
        hub->RetryCompletedLevel = Panel("Retry", false);
        hub->midAreaNotification = Panel("Reminder", false);
        hub->areaImage = holder->AddComponent<eng::Image>();
        hub->ChallenegeComArea = holder->AddComponent<eng::Image>();
        hub->areNameText = NewText();
        hub->ResetLvlPenalModeText = NewText();
        hub->ResetLvlPenalLvlNameText = NewText();
        hub->amazingText = NewText();

        eng::GameObject* levelRoot = engine->CreateGameObject("Level", holder);
        eng::GameObject* picture = engine->CreateGameObject("Picture", levelRoot);
        pictureRenderer = picture->AddComponent<eng::SpriteRenderer>();
        pictureRenderer->sprite = TestSprite("plain");
        level = levelRoot->AddComponent<CollectablesManager>();
        for (int i = 0; i < 4; ++i) {
            level->areaSprites.push_back(TestSprite("area" + std::to_string(i)));
            level->areaNames.push_back("Area " + std::to_string(i));
        }
        level->CrLevelName = "Farm";
        level->NextLevelSprite = TestSprite("next");
        level->NextLevelName = "Harbour";
        level->ColoredSprit = TestSprite("coloured");
        level->MaxToCollect = 15;
        hub->_CollectableManager = level;

        rayCast = holder->AddComponent<RayCastManager>();

        eng::GameObject* camObj = engine->CreateGameObject("Main Camera");
        camera = camObj->AddComponent<eng::Camera>();
        camera->isMain = true;
    }

    void TearDown() override {
        engine.reset();
        process.reset();
    }

    eng::Ref<eng::GameObject> Panel(const std::string& name, bool active) {
        eng::GameObject* go = engine->CreateGameObject(name);
        go->SetActive(active);
        return go;
    }
    eng::Text* NewText() { return engine->CreateGameObject("Text", holder)->AddComponent<eng::Text>(); }

    // The area manager as the scene sets it up; its start runs at the next Step.
    AreaUnloackManager* AddAreaManager() {
        eng::GameObject* go = engine->CreateGameObject("AreaManager");
        area = go->AddComponent<AreaUnloackManager>();
        area->toUnlockAera = {10, 25, 40, 60};
        area->cameraNextPos = {{10, 0, -10}, {20, 0, -10}, {30, 0, -10}};
        area->Raycastmanager_ = rayCast;
        area->objectCounterText = NewText();
        area->cricleSlider = holder->AddComponent<eng::Slider>();
        area->LevelComplete_num = NewText();
        area->NextLevelUnlockedSprite = holder->AddComponent<eng::Image>();
        area->NextLevelUnlockedName = NewText();
        area->LevelTypeName = NewText();
        area->NewWorldUnlockText = NewText();
        area->NewWorldUnlockText->text = "New world unlocked";
        for (int i = 0; i < 4; ++i) area->lockCoulds.push_back(nullptr);
        return area;
    }

    // A regular level n with its saved counters, as the game start leaves it.
    void PlayRegular(int n, int storedArea, int storedTotal) {
        gm->_LevelMode = LevelMode::BasicLevel;
        gm->currentLevelNo = n;
        save->SimpleLevelUnlockArea[n] = storedArea;
        save->SimpleLevelTotalCollectedObj[n] = storedTotal;
        gm->CurrentLvlUnloakedArea = storedArea;
        gm->CurrentLvlTotalObjCollected = storedTotal;
    }

    void Collect(int count) {
        for (int i = 0; i < count; ++i) AreaUnloackManager::OnOjbectCollected.Raise();
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    void StepSeconds(double s) {
        const double end = engine->time().time + s;
        while (engine->time().time + 1e-9 < end) engine->Step(kFrame);
    }
    std::string Counter() const { return area->objectCounterText->text; }

    std::optional<testsupport::TestProcess> process;  // a new process's state for each SetUp
    GameManager* gm = nullptr;
    std::shared_ptr<SaveData> save;
    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* holder = nullptr;
    GameStartManager* hub = nullptr;
    CollectablesManager* level = nullptr;
    eng::SpriteRenderer* pictureRenderer = nullptr;
    RayCastManager* rayCast = nullptr;
    eng::Camera* camera = nullptr;
    AreaUnloackManager* area = nullptr;
};
