// The game's class-wide state: every member, left changed as a run leaves it, reads as a new
// process has it after ResetGameStatics(); and the table here names every class-wide member
// the game's headers declare, so a new one cannot be left out of the reset unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/areas/AreaUnloackManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/SaveNotice.h"
#include "game/hud/ScrollViewAnimHandler.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/LevelManager.h"
#include "game/state/GameManager.h"
#include "game/state/GameStatics.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TestProcess.h"

namespace {

namespace fs = std::filesystem;

// One class-wide member: how a run leaves it changed and whether it reads as at start. A
// member without dirty is set once when the class is first used and never written.
struct Member {
    std::string name;                              // Class::member, as its header declares it
    std::function<void(eng::GameObject&)> dirty;   // may add a component to the holder
    std::function<bool()> fresh;
};

template <class T>
Member Register(const char* name, eng::Ref<T>& instance) {
    return {name, [&instance](eng::GameObject& holder) { instance = holder.AddComponent<T>(); },
            [&instance] { return !instance; }};
}

template <class... Args>
Member Event(const char* name, eng::StaticEvent<Args...>& event) {
    return {name, [&event](eng::GameObject&) { event.Add(nullptr, [](Args...) {}); },
            [&event] { return !event.HasHandlers(); }};
}

Member Flag(const char* name, const std::function<void(bool)>& set, const std::function<bool()>& get) {
    return {name, [set](eng::GameObject&) { set(true); }, [get] { return !get(); }};
}

std::vector<Member> Members() {
    return {
        {"GameManager::instance", [](eng::GameObject&) { GameManager::Instance()->currentLevelNo = 4; },
         [] { return !GameManager::instance; }},
        {"SaveData::Instance", [](eng::GameObject&) { SaveData::Instance = std::make_shared<SaveData>(); },
         [] { return !SaveData::Instance; }},
        Register("GameStartManager::instance", GameStartManager::instance),
        Register("HelpManager::instance", HelpManager::instance),
        Register("SaveNotice::instance", SaveNotice::instance),
        Register("MyAdsManager::instance", MyAdsManager::instance),
        Register("AdsRemoteConfigManager::Instance", AdsRemoteConfigManager::Instance),
        Register("FirebaseAnalytics::instance", FirebaseAnalytics::instance),

        Event("LevelManager::OnObjCollected", LevelManager::OnObjCollected),
        Event("HardChallangeManager::OnObjCollected", HardChallangeManager::OnObjCollected),
        Event("AreaUnloackManager::OnOjbectCollected", AreaUnloackManager::OnOjbectCollected),
        Event("BallonPopManager::OnBallonPop", BallonPopManager::OnBallonPop),
        Event("ScrollViewAnimHandler::UpdateScrollView", ScrollViewAnimHandler::UpdateScrollView),
        Event("ScrollViewItem::HideAllNames", ScrollViewItem::HideAllNames),
        Event("JumpIcon::OnIconJump", JumpIcon::OnIconJump),
        Event("MyAdsManager::OnIntertitialClose", MyAdsManager::OnIntertitialClose),
        Event("AdsRemoteConfigManager::OnValuesChanged", AdsRemoteConfigManager::OnValuesChanged),

        {"MyAdsManager::onRewardedVideoAdsCompleteAction",
         [](eng::GameObject&) { MyAdsManager::onRewardedVideoAdsCompleteAction = [] {}; },
         [] { return !MyAdsManager::onRewardedVideoAdsCompleteAction; }},
        {"AdsRemoteConfigManager::retired",
         [](eng::GameObject&) { AdsRemoteConfigManager::retired = {true, true, true, true, 150}; },
         [] {
             const auto& r = AdsRemoteConfigManager::retired;
             return !r.known && !r.BannerShow && !r.HideAllAds && !r.useNoInternetPopup && r.AdBreak == 0;
         }},
        Flag("Tolm_AdsManager::bannerWanted", [](bool v) { Tolm_AdsManager::bannerWanted = v; },
             [] { return Tolm_AdsManager::bannerWanted; }),
        Flag("FirebaseAnalytics::isReady", [](bool v) { FirebaseAnalytics::isReady = v; },
             [] { return FirebaseAnalytics::isReady.load(); }),

        {"FirebaseAnalytics::wait", nullptr, nullptr},  // the one 0.6 s wait every delay shares
    };
}

// Class::member of every class-wide data member declared in the game's headers: `inline
// static` members and plain `static` ones, constants left out. A header holds one class,
// named after the file.
std::set<std::string> DeclaredMembers() {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(HO_GAME_SOURCES)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find("//"));
            const size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos) continue;
            line = line.substr(first);
            const bool inlineStatic = line.rfind("inline static ", 0) == 0;
            const bool plainStatic = line.rfind("static ", 0) == 0 && line.find('(') == std::string::npos;
            if (!inlineStatic && !plainStatic) continue;
            if (line.find("constexpr") != std::string::npos || line.find(" const ") != std::string::npos) continue;
            std::string declarator = line.substr(0, line.find_first_of("={;"));
            declarator.erase(declarator.find_last_not_of(" \t") + 1);
            const size_t start = declarator.find_last_of(" \t*&>") + 1;
            found.insert(entry.path().stem().string() + "::" + declarator.substr(start));
        }
    }
    return found;
}

TEST(GameStatics, EveryMemberReadsAsAtStartAfterTheReset) {
    testsupport::TestProcess process;
    eng::Engine engine;
    eng::GameObject* holder = engine.CreateGameObject("Holder");
    holder->SetActive(false);  // the components are only registered, never started
    const std::vector<Member> members = Members();
    for (const Member& m : members)
        if (m.dirty) m.dirty(*holder);
    for (const Member& m : members) {
        if (!m.fresh) continue;
        EXPECT_FALSE(m.fresh()) << m.name << " was not changed: the test does not reach it";
    }

    ResetGameStatics();
    for (const Member& m : members) {
        if (!m.fresh) continue;
        EXPECT_TRUE(m.fresh()) << m.name << " is not reset";
    }
}

TEST(GameStatics, TheTableNamesEveryClassWideMemberOfTheGame) {
    std::set<std::string> listed;
    for (const Member& m : Members()) listed.insert(m.name);
    const std::set<std::string> declared = DeclaredMembers();
    ASSERT_FALSE(declared.empty()) << "no header read under " << HO_GAME_SOURCES;
    for (const std::string& name : declared)
        EXPECT_TRUE(listed.count(name)) << name << " is declared but neither reset nor listed here";
    for (const std::string& name : listed)
        EXPECT_TRUE(declared.count(name)) << name << " is listed here but no longer declared";
}

}  // namespace
