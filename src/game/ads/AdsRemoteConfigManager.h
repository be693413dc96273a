// AdsRemoteConfigManager: fetches the game's ad settings from the remote configuration service
// once per start, mirrors the four settings the game uses in the preference store and falls
// back to the stored values of an earlier run when the fetch has not answered in time.
//
// Decisions:
// - Start-up on real time: 1.2 s after the first frame the fetch is asked for; 0.2 s later the
//   current values become the stored ones. A fetch that completes (at any time) overwrites
//   the current and the stored values.
// - One per process: the registered component survives scene loads (the scene services make
//   it once, in the first scene), so the fetch runs once per start and its values stay for
//   every later scene. OnValuesChanged is raised whenever the values change (the stored
//   ones at 1.4 s, a completed fetch), so readers that asked before they arrived (the
//   banner request, the reminder period) follow them.
// - Instance is the first component created, replaced only once it has been destroyed. When
//   the registered component is destroyed its last values are kept class-wide, so readers
//   that honour a configuration that is gone (the video availability test) still can.
// - The preference-backed properties are a getter and a setter of the same name over an int
//   key (flags stored as 0 or 1); writes are not flushed here, the store flushes on save and
//   at exit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticEvent.h"
#include "platform/services/RemoteConfigService.h"

class AdsRemoteConfigManager : public eng::Component {
public:
    inline static eng::Ref<AdsRemoteConfigManager> Instance;  // the registered component
    inline static eng::StaticEvent<> OnValuesChanged;           // the current values were (re)set

    bool BannerShow = false;          // the banner may be shown
    bool HideAllAds = false;          // interstitials and the banner are suppressed
    bool useNoInternetPopup = false;  // fetched and stored; nothing consults it
    int AdBreak = 0;                  // seconds between play-time reminders (see AdBreak_value)
    bool isInitialize = false;        // a fetch has completed

    // Sent with every fetch; they carry nothing.
    struct userAttribute : eng::RemoteConfigAttributes {};
    struct appAttribute : eng::RemoteConfigAttributes {};

    // Values of the registered component when it was destroyed.
    struct RetiredValues {
        bool known;               // a registered component has been destroyed
        bool BannerShow;          // its last values
        bool HideAllAds;
        bool useNoInternetPopup;
        int AdBreak;
    };
    inline static RetiredValues retired{};  // kept for readers once Instance is gone

    // HideAllAds of the registered component, or of the last one destroyed; false when none
    // has ever registered.
    static bool LastHideAllAds();

    void InitilizeAndFetch();
    static void FetchConfiguration();
    void ApplyConfig(const eng::RemoteConfigResponse& response);
    void UpdateAdsPrefValues();
    void UpdateAdsValuesToLastSaves();
    static bool ConvertIntToBool(int value);
    static int ConvertBoolToInt(bool value);
    bool IsHideAd() const { return HideAllAds; }
    bool IsUseNoInternetPopup() const { return useNoInternetPopup; }
    bool CanShowBannerAd() const { return BannerShow; }
    int AdBreak_value() const { return AdBreak > 120 ? AdBreak : 120; }

    // Preference-backed properties: read with no argument, write with one.
    static int _BannerShow();
    static void _BannerShow(int value);
    static int _HideAllAds();
    static void _HideAllAds(int value);
    static int _useNoInternetPopup();
    static void _useNoInternetPopup(int value);
    static int _AdBreak();
    static void _AdBreak(int value);
    static int _MainMenu();
    static void _MainMenu(int value);
    static int _ModeSelection();
    static void _ModeSelection(int value);
    static int _LevelSelection();
    static void _LevelSelection(int value);
    static int _PlayerSelection1();
    static void _PlayerSelection1(int value);
    static int _PlayerSelection2();
    static void _PlayerSelection2(int value);
    static int _LoadingScreen1();
    static void _LoadingScreen1(int value);
    static int _LoadingScreen2();
    static void _LoadingScreen2(int value);
    static int _Gameplay();
    static void _Gameplay(int value);
    static int _OnPause();
    static void _OnPause(int value);
    static int _OnComplete();
    static void _OnComplete(int value);
    static int _OnFailed();
    static void _OnFailed(int value);
    static int _onReward();
    static void _onReward(int value);
    static int _adaptiveBanner();
    static void _adaptiveBanner(int value);
    static int _appOpenAd();
    static void _appOpenAd(int value);
    static int _rewardedInterstitial();
    static void _rewardedInterstitial(int value);
    static int _MenuToPlayerSelectionLoading();
    static void _MenuToPlayerSelectionLoading(int value);
    static int _PlayerSelectionToLevelSelectionLoading();
    static void _PlayerSelectionToLevelSelectionLoading(int value);
    static int _LevelSelectionToCutSceneLoading();
    static void _LevelSelectionToCutSceneLoading(int value);
    static int _CutSceneToGamePlay();
    static void _CutSceneToGamePlay(int value);
    static int _ModeSelectionToLevelSelection();
    static void _ModeSelectionToLevelSelection(int value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine StartUp();

    bool subscribed_ = false;  // ApplyConfig is on the service's completion event
};
