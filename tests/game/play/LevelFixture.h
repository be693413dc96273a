// LevelFixture: a small level scene for the level manager and the tappable objects. Build()
// makes one holder per kind with its hidden objects (sprite, tappable component with an
// area, a hidden ColorItem and a notification child, on the tap layer), one strip entry per
// kind and a level manager holding the live kinds, the entries and the found-object display.
// Reload() ends the scene as a scene load would; GameManager and the progress record stay.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/areas/AreaUnloackManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/ScrollViewAnimHandler.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/LevelManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SilentWav.h"
#include "support/TestProcess.h"

class LevelFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kTapLayer = 6;

    struct Level {
        LevelManager* manager = nullptr;
        std::vector<ScrollViewItem*> entries;                // strip entry per kind
        std::vector<std::vector<ClickAbleObject*>> objects;  // [kind][object]
        eng::Image* icon = nullptr;                          // found-object display
        eng::Text* name = nullptr;
        eng::Text* counter = nullptr;
        eng::GameObject* tick = nullptr;

        eng::GameObject* Obj(int k, int j) const { return objects[k][j]->gameObject(); }
        eng::GameObject* Color(int k, int j) const { return objects[k][j]->ColorItem; }
    };

    void SetUp() override {
        dataDir = process.dir();
        gm = GameManager::Instance();
        gm->Initialized = true;  // the progress counts as loaded: InitializeGame keeps `save`
        save = std::make_shared<SaveData>();
        SaveData::Instance = save;
        engine = std::make_unique<eng::Engine>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }

    // A scene load: every object of the level goes, the process-wide state stays.
    void Reload() {
        engine.reset();
        engine = std::make_unique<eng::Engine>();
    }

    static std::shared_ptr<eng::Sprite> Picture(const std::string& name) {
        return std::make_shared<eng::Sprite>(nullptr, eng::TextureRect{0, 0, 10, 10}, 100.0f, eng::Vector2{0.5f, 0.5f},
                                             name);
    }

    // areas[k][j] is the area of object j of kind k. The level manager starts on the next Step.
    Level Build(const std::vector<std::vector<int>>& areas) {
        Level level;
        eng::GameObject* root = engine->CreateGameObject("Level");
        eng::GameObject* strip = engine->CreateGameObject("Strip");
        std::vector<CollectableObjs> kinds;
        for (size_t k = 0; k < areas.size(); ++k) {
            const std::string kindName = "Kind " + std::to_string(k);
            eng::GameObject* holder = engine->CreateGameObject(kindName, root);
            CollectableObjs kind;
            kind._typeName = kindName;
            kind.type = static_cast<int>(k);
            level.objects.emplace_back();
            for (size_t j = 0; j < areas[k].size(); ++j) {
                eng::GameObject* go = engine->CreateGameObject(kindName, holder);
                go->layer = kTapLayer;
                go->AddComponent<eng::SpriteRenderer>()->sprite = Picture(kindName + " picture");
                auto* click = go->AddComponent<ClickAbleObject>();
                click->Area = areas[k][j];
                click->scrollViewID = static_cast<int>(k);
                click->ColorItem = engine->CreateGameObject("Color", go);
                click->ColorItem->SetActive(false);
                click->notification = engine->CreateGameObject("Notification", go);
                Obj o;
                o.id = static_cast<int>(j);
                o.obj = go;
                o.clickAbleObject = click;
                kind.AllObjs.push_back(o);
                level.objects.back().push_back(click);
            }
            kinds.push_back(kind);

            eng::GameObject* entryObject = engine->CreateGameObject(kindName, strip);
            auto* entry = entryObject->AddComponent<ScrollViewItem>();
            entry->counterText = engine->CreateGameObject("Counter", entryObject)->AddComponent<eng::Text>();
            entry->tick = engine->CreateGameObject("Tick", entryObject);
            entry->tick->SetActive(false);
            entry->nameHolder = engine->CreateGameObject("Name", entryObject);
            entry->maxToCollect = static_cast<int>(areas[k].size());
            entry->typeForStart = static_cast<int>(k);
            level.entries.push_back(entry);
        }
        eng::GameObject* hud = engine->CreateGameObject("Found");
        level.icon = engine->CreateGameObject("Icon", hud)->AddComponent<eng::Image>();
        level.name = engine->CreateGameObject("Name", hud)->AddComponent<eng::Text>();
        level.counter = engine->CreateGameObject("Counter", hud)->AddComponent<eng::Text>();
        level.tick = engine->CreateGameObject("Tick", hud);

        level.manager = engine->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        level.manager->collectableObjs = kinds;
        for (ScrollViewItem* e : level.entries) level.manager->simpleLvlSViewItems.emplace_back(e);
        level.manager->iconImage = level.icon;
        level.manager->nameText = level.name;
        level.manager->counterText = level.counter;
        level.manager->tickMark = level.tick;
        return level;
    }

    // Builds and starts a level of the given mode and number.
    Level Start(LevelMode mode, int levelNo, const std::vector<std::vector<int>>& areas) {
        gm->_LevelMode = mode;
        gm->currentLevelNo = levelNo;
        Level level = Build(areas);
        Step();
        return level;
    }

    // The progress as last saved, read back from the preference store.
    static bool Stored(SaveData& out) {
        const std::string text = eng::PlayerPrefs::GetString(Tolm_SaveLoad::PrefsKey, "");
        return !text.empty() && eng::JsonRecord::FromJsonOverwrite(text, out);
    }
    static bool HasStored() { return eng::PlayerPrefs::HasKey(Tolm_SaveLoad::PrefsKey); }
    static void ForgetStored() { eng::PlayerPrefs::DeleteKey(Tolm_SaveLoad::PrefsKey); }

    // A short silent mono WAV the headless audio device can read, named after name.
    std::shared_ptr<eng::AudioClip> MakeClip(const std::string& name) {
        return engine->Service<eng::Audio>().LoadClip(testsupport::WriteSilentWav(dataDir + "/" + name + ".wav"));
    }
    // The gameplay start's shared sound source with its button clip; the start itself stays off.
    GameStartManager* SoundsOnly() {
        auto* start = engine->CreateGameObject("GameStart")->AddComponent<GameStartManager>();
        start->gameObject()->SetActive(false);
        GameStartManager::instance = start;
        start->Sounds = engine->CreateGameObject("Sounds")->AddComponent<eng::AudioSource>();
        start->Sounds->playOnAwake = false;
        start->OtherBtn = MakeClip("OtherBtn");
        return start;
    }
    int Played(const std::string& clip) { return engine->Service<eng::Audio>().headless()->CountPlayed(clip); }

    static std::vector<bool> Flags(const CollectableObjs& kind) {
        std::vector<bool> out;
        for (const Obj& o : kind.AllObjs) out.push_back(o.isCollected);
        return out;
    }

    testsupport::TestProcess process;  // a new process's state, first made and last gone
    std::string dataDir;
    GameManager* gm = nullptr;
    std::shared_ptr<SaveData> save;
    std::unique_ptr<eng::Engine> engine;
    eng::LogCapture log;
};
