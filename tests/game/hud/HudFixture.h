// HudFixture: a UI engine (see UiFixture) over a new process's state, with a strip of
// entries, each with a counter, a tick, a name label and a jump icon whose picture sits on a
// child, and a gameplay start holding the shared sound source and the landing clip. Time
// advances in frames of kDt.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameStartManager.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/ScrollViewAnimHandler.h"
#include "game/hud/ScrollViewItem.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Text.h"
#include "support/SilentWav.h"
#include "support/TestProcess.h"

class HudFixture : public UiFixture {
public:
    struct Entry {
        ScrollViewItem* item = nullptr;
        JumpIcon* jump = nullptr;
        eng::GameObject* object() const { return item->gameObject(); }
        bool iconShown() const { return jump->icon->gameObject()->activeSelf(); }
    };

    // Entries 0..count-1 under one content object, 200 units apart, with their jump icons.
    std::vector<Entry> Strip(int count, int maxToCollect = 3) {
        content = engine.CreateGameObject("Content");
        std::vector<Entry> out;
        for (int k = 0; k < count; ++k) {
            eng::GameObject* go = engine.CreateGameObject("Entry " + std::to_string(k), content);
            go->transform().localPosition = eng::Vector3(100.0f + 200 * k, 40, 0);
            Entry e;
            e.item = go->AddComponent<ScrollViewItem>();
            e.item->counterText = engine.CreateGameObject("Counter", go)->AddComponent<eng::Text>();
            e.item->tick = engine.CreateGameObject("Tick", go);
            e.item->tick->SetActive(false);
            e.item->nameHolder = engine.CreateGameObject("Name", go);
            e.item->maxToCollect = maxToCollect;
            e.item->typeForStart = k;
            eng::GameObject* jumpObject = engine.CreateGameObject("Jump", go);
            e.jump = jumpObject->AddComponent<JumpIcon>();
            e.jump->parentGameObject = go;
            e.jump->icon = engine.CreateGameObject("Icon", jumpObject)->AddComponent<eng::Image>();
            e.jump->scrollViewID = k;
            e.jump->endPos = eng::Vector3(0, 0, 0);
            out.push_back(e);
        }
        return out;
    }

    // The gameplay start's shared sound source with the landing clip.
    void Sounds() {
        auto* start = engine.CreateGameObject("GameStart")->AddComponent<GameStartManager>();
        start->gameObject()->SetActive(false);  // only its sound fields are used here
        GameStartManager::instance = start;
        start->Sounds = engine.CreateGameObject("Sounds")->AddComponent<eng::AudioSource>();
        start->Sounds->playOnAwake = false;
        start->ObjectCollected = MakeClip("ObjectCollected");
    }
    eng::HeadlessAudioDevice& recorder() { return *engine.Service<eng::Audio>().headless(); }

    // A short silent WAV named after name.
    std::shared_ptr<eng::AudioClip> MakeClip(const std::string& name) {
        return engine.Service<eng::Audio>().LoadClip(testsupport::WriteSilentWav(process / (name + ".wav")));
    }

    double now() const { return engine.time().realtime; }
    // Steps until `seconds` have passed since `from`.
    void StepUntil(double from, double seconds) {
        while (now() + 1e-9 < from + seconds) Step();
    }

    testsupport::TestProcess process;  // a new process's state for the game's classes and a folder
    eng::GameObject* content = nullptr;
};
