// GameStatics: the one list of the game's class-wide state (see the header).
#include "game/state/GameStatics.h"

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
#include "game/state/SaveData.h"

// Returns the game's static state to its starting point within a running process. Registers are
// emptied rather than refilled: GameManager comes back at its next Instance() call, and SaveData
// when InitializeGame() next runs. Clearing an event drops its listeners, so whatever should hear
// it afterwards has to subscribe again.
void ResetGameStatics() {
    // The play record and the scene hubs.
    GameManager::instance.reset();
    // Belongs with the GameManager reset above: that also drops the Initialized flag, so the next
    // InitializeGame() creates and loads a new record.
    SaveData::Instance.reset();
    GameStartManager::instance.reset();
    HelpManager::instance.reset();
    SaveNotice::instance.reset();

    // What a find announces.
    LevelManager::OnObjCollected.Clear();
    HardChallangeManager::OnObjCollected.Clear();
    AreaUnloackManager::OnOjbectCollected.Clear();
    BallonPopManager::OnBallonPop.Clear();
    ScrollViewAnimHandler::UpdateScrollView.Clear();
    ScrollViewItem::HideAllNames.Clear();
    JumpIcon::OnIconJump.Clear();

    // Ads, remote configuration and analytics.
    MyAdsManager::instance.reset();
    MyAdsManager::OnIntertitialClose.Clear();
    // A single callback rather than an event, so it is emptied by assigning nullptr.
    MyAdsManager::onRewardedVideoAdsCompleteAction = nullptr;
    AdsRemoteConfigManager::Instance.reset();
    AdsRemoteConfigManager::retired = {};
    AdsRemoteConfigManager::OnValuesChanged.Clear();
    Tolm_AdsManager::bannerWanted = false;
    FirebaseAnalytics::instance.reset();
    FirebaseAnalytics::isReady = false;
}
