// Shared fixture of the ad and analytics tests: a new process's state (in-memory preference
// store, private data folder) and a fresh engine with the service settings of a quick,
// online run; helpers to step real time frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/state/GameStatics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppSettings.h"
#include "platform/services/RemoteConfigService.h"
#include "support/TestProcess.h"

class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    using Store = testsupport::TestProcess::Store;

    explicit AdsTest(Store store = Store::InMemory) : process(store) {}

    void SetUp() override {
        eng::AppSettings::Get().headless = true;  // otherwise the defaults: online, ads that fill in half a second
        dataDir = process.dir();
        engine = std::make_unique<eng::Engine>();
    }

    void TearDown() override { engine.reset(); }

    // Steps frames of kFrame real seconds until the engine's real clock reaches t.
    void StepTo(double t) {
        while (engine->time().realtime + 1e-9 < t) engine->Step(kFrame);
    }
    void StepFor(double seconds) { StepTo(engine->time().realtime + seconds); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    double now() const { return engine->time().realtime; }

    eng::AdService& ads() { return engine->Service<eng::AdService>(); }
    eng::AnalyticsService& analytics() { return engine->Service<eng::AnalyticsService>(); }
    eng::RemoteConfigService& remote() { return engine->Service<eng::RemoteConfigService>(); }

    // A manager on its own object, with a development key and an inactive panel.
    MyAdsManager* AddManager(const std::string& name = "Ads") {
        eng::GameObject* go = engine->CreateGameObject(name);
        go->SetActive(false);
        auto* m = go->AddComponent<MyAdsManager>();
        m->AppKey = "dev-app-key";
        eng::GameObject* panel = engine->CreateGameObject("AdNotAvailablePanel");
        panel->SetActive(false);
        m->AdNotAvailablePanel = panel;
        go->SetActive(true);
        return MyAdsManager::instance.get();
    }
    AdsRemoteConfigManager* AddRemoteConfig(const std::string& name = "RemoteConfig") {
        return engine->CreateGameObject(name)->AddComponent<AdsRemoteConfigManager>();
    }
    FirebaseAnalytics* AddAnalytics(const std::string& name = "Analytics") {
        return engine->CreateGameObject(name)->AddComponent<FirebaseAnalytics>();
    }

    // Runs the manager's start-up until an interstitial and a rewarded video are loaded.
    void LoadAll() {
        StepFor(8.0);
        ASSERT_TRUE(ads().IsInterstitialReady());
        ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    }

    // Steps until pred holds (at most limit seconds); the real time it first held, or -1.
    template <class Pred>
    double StepUntil(Pred pred, double limit = 10.0) {
        double end = now() + limit;
        while (now() < end) {
            engine->Step(kFrame);
            if (pred()) return now();
        }
        return -1;
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = dataDir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> AnalyticsLines() {
        std::ifstream in(dataDir + "/analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    testsupport::TestProcess process;     // a new process's state, first made and last gone
    std::unique_ptr<eng::Engine> engine;  // fresh per test
    std::string dataDir;                  // private data folder
    eng::LogCapture log;                  // every line of the test
};
