// Fixture of the UI sequencing tests: a new process's state, a headless engine stepped in 10 ms frames, components
// attached the way a stored scene attaches them (fields filled before the first enable), and
// a watch that notes the time at which objects first become active.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "support/TestProcess.h"

class SequencingTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.01;
    static constexpr double kEps = 1e-6;

    eng::GameObject* Make(const std::string& name, bool active = true, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = engine.CreateGameObject(name, parent);
        go->SetActive(active);
        return go;
    }
    std::vector<eng::Ref<eng::GameObject>> MakeHidden(int n, const std::string& prefix = "Item") {
        std::vector<eng::Ref<eng::GameObject>> out;
        for (int i = 0; i < n; ++i) out.push_back(Make(prefix + std::to_string(i), false));
        return out;
    }
    // Adds T to a new object; setup fills its fields before it is first enabled.
    template <class T>
    T* Attach(const std::string& name, const std::function<void(T&)>& setup) {
        eng::GameObject* go = Make(name, false);
        T* c = go->AddComponent<T>();
        setup(*c);
        go->SetActive(true);
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    double gameTime() const { return engine.time().time; }
    double realTime() const { return engine.time().realtime; }

    // Steps n frames, noting for each object the real time it was first seen active (-1: never).
    std::vector<double> WatchShown(const std::vector<eng::Ref<eng::GameObject>>& items, int n) {
        std::vector<double> at(items.size(), -1);
        for (int f = 0; f < n; ++f) {
            engine.Step(kFrame);
            for (size_t i = 0; i < items.size(); ++i)
                if (at[i] < 0 && items[i] && items[i]->activeSelf()) at[i] = realTime();
        }
        return at;
    }

    testsupport::TestProcess process;  // a new process's state, made before the engine and gone after it
    eng::Engine engine;
};
