// Shared fixture of the ad and analytics tests: a fresh engine with the service settings of
// a quick, online run, the class-wide ad state emptied, an in-memory preference store and a
// private data folder; helpers to step real time frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppSettings.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameClasses.h"

class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        eng::Log::SetStderr(false);
        eng::AppSettings& s = eng::AppSettings::Get();
        saved_ = s;
        s.offline = false;
        s.ads = eng::AdsMode::Fill;
        s.adLoadDelay = 0.5;
        s.remoteConfig.clear();
        s.remoteConfigDelay = 0.5;
        s.headless = true;
        char tmpl[] = "/tmp/ads-test-XXXXXX";
        dataDir = mkdtemp(tmpl);
        eng::DataFolder::SetPath(dataDir);
        eng::PlayerPrefs::DeleteAll();
        ResetClassState();
        engine = std::make_unique<eng::Engine>();
    }

    void TearDown() override {
        engine.reset();
        ResetClassState();
        eng::PlayerPrefs::DeleteAll();
        eng::DataFolder::SetPath("");
        eng::AppSettings::Get() = saved_;
        std::filesystem::remove_all(dataDir);
        eng::Log::SetStderr(true);
    }

    static void ResetClassState() { testsupport::ResetAdClasses(); }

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

    std::unique_ptr<eng::Engine> engine;  // fresh per test
    std::string dataDir;                  // private data folder
    eng::LogCapture log;                  // every line of the test

private:
    eng::AppSettings saved_;  // restored after the test
};
