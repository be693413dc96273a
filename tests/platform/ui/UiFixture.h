// UiFixture: an engine drawing to a RecordingDevice of 540x960 with helpers that build UI
// trees and inject pointer input through the Input service, one frame per edge.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RecordingDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Runs a real engine against a device that records draw calls, so tests can check UI geometry and
// clicks without a window. The builders return raw pointers to objects created through the engine,
// and a test lays out its tree before sending input. Pointer helpers queue one event in the Input
// service and then step one frame, so its effects can be checked as soon as the call returns.
// Changes made directly to components get no frame of their own, so tests call Step when they need
// one.
class UiFixture : public ::testing::Test {
public:
    // Seconds per frame: Step(120) lets two seconds pass.
    static constexpr double kDt = 1.0 / 60;

    UiFixture() {
        eng::Log::SetStderr(false);
        engine.Service<eng::RenderService>().SetDevice(&device);
    }
    ~UiFixture() override { engine.Service<eng::RenderService>().SetDevice(nullptr); }

    // A root canvas with the default 1080x1920 reference (scale 0.5 on 540x960).
    eng::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        eng::GameObject* go = engine.CreateGameObject(name);
        auto* c = go->AddComponent<eng::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A rectangle under parent, centred anchors unless given.
    eng::RectTransform* MakeRect(const std::string& name, eng::GameObject* parent, eng::Vector2 pos,
                                 eng::Vector2 size, eng::Vector2 anchorMin = {0.5f, 0.5f},
                                 eng::Vector2 anchorMax = {0.5f, 0.5f}, eng::Vector2 pivot = {0.5f, 0.5f}) {
        eng::GameObject* go = engine.CreateGameObject(name, parent);
        auto* rt = eng::RectTransform::Ensure(go);
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    eng::Image* MakeImage(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<eng::Image>();
    }
    // A button with an image, counting its clicks into *clicks.
    eng::Button* MakeButton(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size,
                            int* clicks) {
        eng::Image* img = MakeImage(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<eng::Button>();
        // The listener keeps the raw pointer, so the counter must stay valid for as long as the
        // button can be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; }, "count");
        return b;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void Push(eng::InputEvent::Type type, eng::Vector2 p) {
        eng::InputEvent e;
        e.type = type;
        e.position = p;
        engine.Service<eng::Input>().Push(e);
    }
    void Down(eng::Vector2 p) { Push(eng::InputEvent::Type::FingerDown, p), Step(); }
    void Move(eng::Vector2 p) { Push(eng::InputEvent::Type::FingerMove, p), Step(); }
    void Up(eng::Vector2 p) { Push(eng::InputEvent::Type::FingerUp, p), Step(); }
    void Tap(eng::Vector2 p) {
        // Press and release take separate frames, so a tap advances the engine by two.
        Down(p);
        Up(p);
    }

    // Declared before the engine so that it is destroyed after it; the render service holds only
    // this object's address.
    RecordingDevice device{540, 960};
    eng::Engine engine;
};
