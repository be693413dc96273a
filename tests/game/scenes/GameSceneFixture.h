// Shared fixture of the tests that play the composed game scenes in this process: the ads
// fixture (fresh engine, private data folder, in-memory preferences, a quick online ad
// service) with no game state left from earlier tests, a 540x960 screen that keeps sizes
// only, the game's scenes registered and the progress loaded as the executable does it.
// Helpers press controls by name or points on the screen, a frame for each edge.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ads/AdsTestFixture.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "support/ControlPress.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

using testsupport::TapAt;

class GameSceneTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine->Service<eng::RenderService>().SetDevice(&screen);
        engine->Service<eng::Input>();
        GameInitializer::StartUp();
        GameScenes::Register(*engine);
    }
    void TearDown() override {
        engine->Service<eng::RenderService>().SetDevice(nullptr);
        AdsTest::TearDown();
    }

    // Loads the scene of that build index and lets it run for `seconds`.
    void Open(int scene, double seconds = 1.0) {
        engine->Service<eng::SceneManager>().LoadScene(scene);
        StepFor(seconds);
    }
    // Open(scene), then its tap-to-play screen pressed away.
    void Play(int scene) {
        Open(scene, 4.0);
        Press("TapToPlayScreen");
        StepFor(1.0);
    }

    bool Shown(const std::string& name) const {
        const eng::GameObject* go = engine->Find(name);
        return go && go->activeInHierarchy();
    }
    eng::Vector2 CentreOf(const std::string& name) {
        eng::GameObject* go = engine->Find(name);
        EXPECT_TRUE(go) << name << " is not shown";
        return go ? eng::RectTransform::Ensure(go)->ScreenCenter() : eng::Vector2{};
    }
    void Press(const std::string& name) { PressAt(CentreOf(name)); }
    void PressAt(eng::Vector2 at) { TapAt(*engine, at, [this] { StepFrames(1); }); }

    eng::NullRenderDevice screen{540, 960};  // the layout's screen; nothing is drawn
};
