// Fixture of the consent, loading and spawn screen tests: a new process's state and a
// headless engine with a scene list whose scene 0 is composed by the test and whose further
// scenes are empty marker scenes ("Main" at 1, "Easy" at 2), plus stepping helpers on a
// 10 ms frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestProcess.h"

class ScreenFlowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.01;

    // Registers scene 0 (composed by compose), "Main" and "Easy", and loads scene 0.
    void Boot(std::function<void(eng::Engine&)> compose) {
        scenes().AddScene("Screen", std::move(compose));
        scenes().AddScene("Main", [](eng::Engine& e) { e.CreateGameObject("MainMarker"); });
        scenes().AddScene("Easy", [](eng::Engine& e) { e.CreateGameObject("EasyMarker"); });
        scenes().LoadScene(0);
    }

    eng::SceneManager& scenes() { return engine.Service<eng::SceneManager>(); }
    int activeScene() { return scenes().GetActiveSceneBuildIndex(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps until pred holds (checked after each frame); returns the game time it held at, or -1.
    double TimeWhen(const std::function<bool()>& pred, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step(kFrame);
            if (pred()) return engine.time().time;
        }
        return -1;
    }

    testsupport::TestProcess process;  // a new process's state, made before the engine and gone after it
    eng::Engine engine;
};
