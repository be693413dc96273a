// HudFixture: a UI engine (see UiFixture) with a strip of entries, each with a counter, a
// tick, a name label and a jump icon whose picture sits on a child, and a gameplay start
// holding the shared sound source and the landing clip. Time advances in frames of kDt.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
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

class HudFixture : public UiFixture {
public:
    struct Entry {
        ScrollViewItem* item = nullptr;
        JumpIcon* jump = nullptr;
        eng::GameObject* object() const { return item->gameObject(); }
        bool iconShown() const { return jump->icon->gameObject()->activeSelf(); }
    };

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ho-hud-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        ClearEvents();
    }
    void TearDown() override {
        GameStartManager::instance.reset();
        ClearEvents();
        std::filesystem::remove_all(dir);
    }
    static void ClearEvents() {
        ScrollViewItem::HideAllNames.Clear();
        ScrollViewAnimHandler::UpdateScrollView.Clear();
        JumpIcon::OnIconJump.Clear();
    }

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

    // A short silent mono WAV named after name.
    std::shared_ptr<eng::AudioClip> MakeClip(const std::string& name) {
        const std::string path = (dir / (name + ".wav")).string();
        const uint32_t rate = 8000, samples = 800;
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVE", 4);
        out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        out.write("data", 4), u32(samples * 2);
        std::vector<char> silence(samples * 2, 0);
        out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
        out.close();
        return engine.Service<eng::Audio>().LoadClip(path);
    }

    double now() const { return engine.time().realtime; }
    // Steps until `seconds` have passed since `from`.
    void StepUntil(double from, double seconds) {
        while (now() + 1e-9 < from + seconds) Step();
    }

    std::filesystem::path dir;
    eng::GameObject* content = nullptr;
};
