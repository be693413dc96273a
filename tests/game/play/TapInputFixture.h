// TapInputFixture: a small play screen for the tap input. A camera at the origin (96 pixels a
// world unit on the 540x960 output), a background collider, one hidden object at the centre,
// a special item to its right, the cross marker and the found-object popup with animators
// that declare the parameters the tap input drives, a gameplay start holding the sound
// source and clips, and a fresh progress record in a private preference store. Pointer
// input goes in one edge a frame, as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/challenges/SpecialItem.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/BackGround.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/CrossReady.h"
#include "game/play/LevelManager.h"
#include "game/play/RayCastManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/SilentWav.h"
#include "support/TestProcess.h"

class TapInputFixture : public ::testing::Test {
public:
    static constexpr double kDt = 1.0 / 60;

    TapInputFixture() : process(testsupport::TestProcess::Store::InFolder) {}

    void SetUp() override {
        gm = GameManager::Instance();
        gm->isTutorial = false;
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->BasicArtLevels.resize(3);
        engine = std::make_unique<eng::Engine>();
        BuildScene();
    }

    // A clip the headless audio device can read: a short silent WAV named after name.
    std::shared_ptr<eng::AudioClip> MakeClip(const std::string& name) {
        return eng::AudioClip::Load(testsupport::WriteSilentWav(process / (name + ".wav")));
    }

    static std::shared_ptr<eng::AnimatorController> Controller(const std::vector<std::string>& bools,
                                                              const std::string& trigger = "") {
        auto c = std::make_shared<eng::AnimatorController>();
        for (const auto& b : bools) c->AddParameter(b, eng::AnimatorParameterType::Bool);
        c->AddState("Idle");
        if (!trigger.empty()) {
            c->AddParameter(trigger, eng::AnimatorParameterType::Trigger);
            c->AddState("Collected");
            c->AddAnyStateTransition("Collected", {{trigger, eng::ConditionMode::If, 0}});
        }
        return c;
    }

    eng::GameObject* Box(const std::string& name, int layer, eng::Vector2 at, eng::Vector2 size) {
        eng::GameObject* go = engine->CreateGameObject(name);
        go->layer = layer;
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<eng::BoxCollider2D>()->size = size;
        return go;
    }

    void BuildScene() {
        eng::GameObject* camGo = engine->CreateGameObject("Main Camera");
        camera = camGo->AddComponent<eng::Camera>();
        camera->orthographicSize = 5;

        // The background first: colliders created later lie above it.
        background = Box("Picture", 8, {0, 0}, {20, 20})->AddComponent<BackGround>();
        hidden = Box("Cup", 6, {0, 0}, {1, 1})->AddComponent<ClickAbleObject>();
        hidden->type = 1;
        hidden->ID = 2;
        hidden->scrollViewID = 3;
        special = Box("Star", 7, {2, 0}, {1, 1})->AddComponent<SpecialItem>();
        special->ItemName = "Star";
        special->ItemIndex = 4;

        cross = engine->CreateGameObject("Cross");
        crossAnimator = cross->AddComponent<eng::Animator>();
        crossAnimator->controller = Controller({"isTapped"});
        crossReady = cross->AddComponent<CrossReady>();
        popup = engine->CreateGameObject("Popup");
        popupAnimator = popup->AddComponent<eng::Animator>();
        popupAnimator->controller = Controller({"isHidding"}, "isCollected");

        // The gameplay start only as the hub of shared sounds: its start sequence stays off.
        eng::GameObject* hub = engine->CreateGameObject("GameStart");
        start = hub->AddComponent<GameStartManager>();
        start->SetEnabled(false);
        GameStartManager::instance = start;
        start->Sounds = hub->AddComponent<eng::AudioSource>();
        start->Sounds->playOnAwake = false;
        start->TapOnObject = MakeClip("tap");
        start->WrongCollected = MakeClip("wrong");
        movesText = engine->CreateGameObject("Moves")->AddComponent<eng::Text>();
        start->MovesCounterText = movesText;

        eng::GameObject* input = engine->CreateGameObject("Input");
        tap = input->AddComponent<RayCastManager>();
        tap->camera = camera;
        tap->crossPrefab = cross;
        tap->collecItemDailog = popup;
        Step();  // starts everything
        cross->SetActive(false);  // shown by the first press on the picture
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kDt);
    }
    eng::Vector2 Screen(eng::Vector2 world) const {
        eng::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Push(eng::InputEvent::Type type, eng::Vector2 screen) {
        eng::InputEvent e;
        e.type = type;
        e.position = screen;
        engine->Service<eng::Input>().Push(e);
    }
    void Down(eng::Vector2 world) { Push(eng::InputEvent::Type::FingerDown, Screen(world)), Step(); }
    void Move(eng::Vector2 world) { Push(eng::InputEvent::Type::FingerMove, Screen(world)), Step(); }
    void Up(eng::Vector2 world) { Push(eng::InputEvent::Type::FingerUp, Screen(world)), Step(); }
    void Tap(eng::Vector2 world) { Down(world), Up(world); }

    int Played(const std::string& clip) { return engine->Service<eng::Audio>().headless()->CountPlayed(clip); }
    int Haptic(eng::HapticPattern p) const {
        int n = 0;
        for (auto c : eng::Haptics::Calls()) n += c == p;
        return n;
    }

    // Counts finds announced to the level manager (the basic-level path of CollectThis).
    int* CountFinds() {
        auto finds = std::make_shared<int>(0);
        finds_ = finds;
        LevelManager::OnObjCollected.Add(static_cast<const void*>(finds.get()), [finds](int, int) { ++*finds; });
        return finds.get();
    }

    testsupport::TestProcess process;  // a new process's state, first made and last gone
    std::unique_ptr<eng::Engine> engine;
    GameManager* gm = nullptr;
    eng::Camera* camera = nullptr;
    BackGround* background = nullptr;
    ClickAbleObject* hidden = nullptr;
    SpecialItem* special = nullptr;
    eng::GameObject* cross = nullptr;
    eng::Animator* crossAnimator = nullptr;
    CrossReady* crossReady = nullptr;
    eng::GameObject* popup = nullptr;
    eng::Animator* popupAnimator = nullptr;
    GameStartManager* start = nullptr;
    eng::Text* movesText = nullptr;
    RayCastManager* tap = nullptr;
    eng::LogCapture log;

private:
    std::shared_ptr<int> finds_;
};
