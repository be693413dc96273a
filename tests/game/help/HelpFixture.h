// Shared scene of the help tests: the ad test set-up (fresh engine, online, quick ads, private
// data folder) plus a fresh game state and a small gameplay scene: a camera with its pan and
// zoom controller, the help manager with its buttons, offer panels and store sections, the
// compass pointer, the challenge timer with its failed menu, and a gameplay start holding the
// shared sound source and the two clips these components play.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ads/AdsTestFixture.h"
#include "game/areas/AreaUnloackManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/CampassHolder.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/lives/InAppStore.h"
#include "game/play/ClickAbleObject.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/SilentWav.h"

class HelpScene : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        SaveData::Instance = std::make_shared<SaveData>();
        BuildScene();
    }

    eng::GameObject* Object(const std::string& name, bool active = true, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = engine->CreateGameObject(name, parent);
        go->SetActive(active);
        return go;
    }
    eng::Text* Label(const std::string& name) { return Object(name)->AddComponent<eng::Text>(); }

    // A silent clip file named after the clip (the recorder reports plays by that name).
    std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
        return engine->Service<eng::Audio>().LoadClip(testsupport::WriteSilentWav(dataDir + "/" + name + ".wav"));
    }
    int Played(const std::string& clip) { return engine->Service<eng::Audio>().headless()->CountPlayed(clip); }

    void BuildScene() {
        // The gameplay start stays inactive (its own start would place a level); the tests
        // only need its sound source, clips and time limit.
        start = Object("GameStart", false)->AddComponent<GameStartManager>();
        start->Sounds = Object("Sounds")->AddComponent<eng::AudioSource>();
        start->OtherBtn = Clip("OtherBtn");
        start->LevelFailSound = Clip("LevelFailSound");
        start->TimerValue = 90;
        GameStartManager::instance = start;

        eng::GameObject* cam = Object("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<eng::Camera>();
        pinch = cam->AddComponent<eng::PinchZoomCamera>();

        campass = Object("Compass")->AddComponent<CampassHolder>();
        campass->camera = camera;

        timer = Object("Timer")->AddComponent<TimerManager>();
        timer->challageFailMenu = Object("ChallengeFailed", false);
        timer->timerTEXT = Label("TimerText");
        timer->timerSlider = Object("TimerSlider")->AddComponent<eng::Slider>();
        timer->timerpowerupcount = Label("TimerItems");

        store = Object("InGameStore", false)->AddComponent<InAppStore>();
        for (const char* section : {"CompassSection", "GlassSection", "TimerSection"})
            store->DisableObjects.push_back(Object(section, false));
        store->TimeManager = timer;

        help = Object("Help")->AddComponent<HelpManager>();
        help->showAdForMGlass = Object("GlassOffer", false);
        help->mgCouterBG = Object("GlassBadge");
        help->mgCountText = Label("GlassCount");
        help->mgAdBTN = Object("GlassVideo");
        help->showAdForCampass = Object("CompassOffer", false);
        help->InGameStore = store->gameObject();
        help->camCouterBG = Object("CompassBadge");
        help->campasCountText = Label("CompassCount");
        help->campssAdBTN = Object("CompassVideo");
        help->showAdForTimer = Object("TimerOffer", false);
        help->timerCouterBG = Object("TimerBadge");
        help->timerCountText = Label("TimerCount");
        help->timerAdBTN = Object("TimerVideo");
        help->timerManager = timer;
        help->pinchZoomCamera = pinch;
        help->camera = camera;
        help->campass = campass;
        help->HelperBtns = Object("HelperButtons");
    }

    // Sets a stock both live and in the record, as a scene start would have loaded it.
    void Stock(int glass, int compass, int timerItems) {
        GameManager* gm = GameManager::Instance();
        gm->TotalMagnifiGlassCounter = SaveData::Instance->MGlassHelpCount = glass;
        gm->TotalCampassCounter = SaveData::Instance->CampassHelpCount = compass;
        gm->TotalTimerCounter = SaveData::Instance->TimerHelpCout = timerItems;
    }

    // A hidden object at a world position, with its marker child.
    ClickAbleObject* Hidden(const std::string& name, eng::Vector3 at, int layer = 6, bool active = true) {
        eng::GameObject* go = Object(name, active);
        go->layer = layer;
        go->transform().SetPosition(at);
        auto* c = go->AddComponent<ClickAbleObject>();
        c->notification = Object(name + "Marker", true, go);
        return c;
    }

    static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
    std::string StoredRecord() const { return eng::PlayerPrefs::GetString("Json", ""); }

    GameStartManager* start = nullptr;
    eng::Camera* camera = nullptr;
    eng::PinchZoomCamera* pinch = nullptr;
    CampassHolder* campass = nullptr;
    TimerManager* timer = nullptr;
    InAppStore* store = nullptr;
    HelpManager* help = nullptr;
};
