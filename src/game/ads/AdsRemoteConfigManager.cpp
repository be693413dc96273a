// AdsRemoteConfigManager: fetch, fallback and storage of the ad settings (see the header).
#include "game/ads/AdsRemoteConfigManager.h"

#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// Carries the ad settings between the remote configuration service, the live component and the
// preference store. StartUp subscribes and asks for a fetch, then loads the stored values, while a
// completed fetch goes through ApplyConfig, which sets the fields, writes them to the store and
// raises OnValuesChanged. Both paths can run in either order, because ApplyConfig stores what it
// sets and a later load reads the same values back. The table of keys below feeds the paired
// accessors at the end, so a getter and its setter cannot disagree on the key or default. Instance
// and the retired copy are class-wide state that lets static readers work with or without a live
// component.
struct PrefKey {
    const char* key;   // preference key
    int defaultValue;  // read when the key is absent
};

// The default counts until something has been written under the key. On a first run with no fetch
// answer the banner is therefore on, ads are not hidden and AdBreak is 120. The strings are what
// saved values are found under, so changing one abandons the value stored by earlier runs.
constexpr PrefKey kBannerShow{"BannerShow", 1};
constexpr PrefKey kHideAllAds{"HideAllAds", 0};
constexpr PrefKey kUseNoInternetPopup{"useNoInternetPopup", 0};
constexpr PrefKey kAdBreak{"AdBreak", 120};
constexpr PrefKey kMainMenu{"MainMenu", 1};
constexpr PrefKey kModeSelection{"ModeSelection", 1};
constexpr PrefKey kLevelSelection{"LevelSelection", 1};
// The key has no trailing 1, unlike the constant and its accessor _PlayerSelection1; only the
// second selection carries its number in the store.
constexpr PrefKey kPlayerSelection1{"PlayerSelection", 1};
constexpr PrefKey kPlayerSelection2{"PlayerSelection2", 1};
constexpr PrefKey kLoadingScreen1{"LoadingScreen1", 1};
constexpr PrefKey kLoadingScreen2{"LoadingScreen2", 1};
constexpr PrefKey kGameplay{"Gameplay", 1};
constexpr PrefKey kOnPause{"OnPause", 1};
constexpr PrefKey kOnComplete{"OnComplete", 1};
constexpr PrefKey kOnFailed{"OnFailed", 1};
constexpr PrefKey kOnReward{"onReward", 1};
constexpr PrefKey kAdaptiveBanner{"AdaptiveBanner", 1};
constexpr PrefKey kAppOpenAd{"AppOpenAd", 1};
constexpr PrefKey kRewardedInterstitial{"RewardedInterstitial", 1};
constexpr PrefKey kMenuToPlayerSelectionLoading{"MenuToPlayerSelectionLoading", 1};
constexpr PrefKey kPlayerSelectionToLevelSelectionLoading{"PlayerSelectionToLevelSelectionLoading", 1};
constexpr PrefKey kLevelSelectionToCutSceneLoading{"LevelSelectionToCutSceneLoading", 1};
constexpr PrefKey kCutSceneToGamePlay{"CutSceneToGamePlay", 1};
constexpr PrefKey kModeSelectionToLevelSelection{"ModeSelectionToLevelSelection", 1};

int Read(const PrefKey& p) { return eng::PlayerPrefs::GetInt(p.key, p.defaultValue); }
void Write(const PrefKey& p, int value) { eng::PlayerPrefs::SetInt(p.key, value); }
}  // namespace

void AdsRemoteConfigManager::Awake() {
    if (Instance) return;
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AdsRemoteConfigManager::Start() { StartCoroutine(StartUp()); }

void AdsRemoteConfigManager::OnDestroy() {
    // The handler captured this component, so it must come off the service before the object goes.
    // FindService is used with a test because the service may already be gone when the engine
    // shuts down.
    if (subscribed_)
        if (auto* service = engine().FindService<eng::RemoteConfigService>()) service->FetchCompleted.Remove(this);
    subscribed_ = false;
    // Only the registered component leaves its values behind; an unregistered copy being destroyed
    // must not overwrite them. The list follows the field order of RetiredValues, so reordering
    // that struct changes what is stored here.
    if (Instance.get() == this) retired = {true, BannerShow, HideAllAds, useNoInternetPopup, AdBreak};
}

// A live Instance takes precedence over the retired values. Since retired starts zeroed, known is
// false until a registered component has been destroyed, and the result is then false.
bool AdsRemoteConfigManager::LastHideAllAds() {
    if (Instance) return Instance->HideAllAds;
    return retired.known && retired.HideAllAds;
}

eng::Routine AdsRemoteConfigManager::StartUp() {
    co_await eng::WaitForSecondsRealtime(1.2);
    InitilizeAndFetch();
    co_await eng::WaitForSecondsRealtime(0.2);
    // Runs whether or not the fetch has answered. If ApplyConfig ran during the 0.2 s wait, it has
    // already written its values to the store, so this reads the same ones back; otherwise the
    // fields take the values of an earlier run or the key defaults.
    UpdateAdsValuesToLastSaves();
    OnValuesChanged.Raise();
}

void AdsRemoteConfigManager::InitilizeAndFetch() {
    // The flag keeps a repeated call from adding a second handler, while each call still asks for
    // a new fetch. Subscribing comes before fetching so that a quick completion cannot be missed.
    if (!subscribed_) {
        subscribed_ = true;
        engine().Service<eng::RemoteConfigService>().FetchCompleted.Add(
            this, [this](const eng::RemoteConfigResponse& response) { ApplyConfig(response); });
    }
    FetchConfiguration();
}

// Being static, this has no component to reach the engine through and takes the current service
// instead. The result comes back only through FetchCompleted, so a caller that has not gone
// through InitilizeAndFetch gets no ApplyConfig from it.
void AdsRemoteConfigManager::FetchConfiguration() {
    eng::RemoteConfigService::Current().FetchConfigs(userAttribute{}, appAttribute{});
}

// The response argument is not read; the values are taken from the service itself. The fields are
// set first, then stored, then announced, because UpdateAdsPrefValues copies from the fields and
// listeners read them during the raise.
void AdsRemoteConfigManager::ApplyConfig(const eng::RemoteConfigResponse&) {
    isInitialize = true;
    const eng::RemoteConfigService& config = engine().Service<eng::RemoteConfigService>();
    // The fallbacks here are false and 0, not the defaults of the preference keys. A setting the
    // configuration lacks is thus stored as 0: BannerShow goes off although its key default is 1.
    BannerShow = config.GetBool("BannerShow", false);
    HideAllAds = config.GetBool("HideAllAds", false);
    useNoInternetPopup = config.GetBool("useNoInternetPopup", false);
    // Kept and stored as received; the lower limit is applied only in AdBreak_value(). A value of
    // 0 or 90 is read there as 120, while 300 stays 300.
    AdBreak = config.GetInt("AdBreak", 0);
    UpdateAdsPrefValues();
    OnValuesChanged.Raise();
}

// The accessors are overloaded: passing a value selects the setter, and an empty call selects the
// getter as in UpdateAdsValuesToLastSaves. A setting added to one of these two methods needs its
// counterpart in the other.
void AdsRemoteConfigManager::UpdateAdsPrefValues() {
    _BannerShow(ConvertBoolToInt(BannerShow));
    _HideAllAds(ConvertBoolToInt(HideAllAds));
    _useNoInternetPopup(ConvertBoolToInt(useNoInternetPopup));
    _AdBreak(AdBreak);
}

void AdsRemoteConfigManager::UpdateAdsValuesToLastSaves() {
    BannerShow = ConvertIntToBool(_BannerShow());
    HideAllAds = ConvertIntToBool(_HideAllAds());
    useNoInternetPopup = ConvertIntToBool(_useNoInternetPopup());
    AdBreak = _AdBreak();
}

// Every non-zero number counts as true, negatives included. A stored 7 loads as true and is
// written back as 1 by the next UpdateAdsPrefValues.
bool AdsRemoteConfigManager::ConvertIntToBool(int value) { return value != 0; }

int AdsRemoteConfigManager::ConvertBoolToInt(bool value) { return value ? 1 : 0; }

// Setters store the number as given, with no range check; the flag settings rely on
// ConvertBoolToInt to keep them at 0 or 1.
int AdsRemoteConfigManager::_BannerShow() { return Read(kBannerShow); }
void AdsRemoteConfigManager::_BannerShow(int value) { Write(kBannerShow, value); }
int AdsRemoteConfigManager::_HideAllAds() { return Read(kHideAllAds); }
void AdsRemoteConfigManager::_HideAllAds(int value) { Write(kHideAllAds, value); }
int AdsRemoteConfigManager::_useNoInternetPopup() { return Read(kUseNoInternetPopup); }
void AdsRemoteConfigManager::_useNoInternetPopup(int value) { Write(kUseNoInternetPopup, value); }
int AdsRemoteConfigManager::_AdBreak() { return Read(kAdBreak); }
void AdsRemoteConfigManager::_AdBreak(int value) { Write(kAdBreak, value); }
// The settings from here on all default to 1 and are not part of ApplyConfig or the two copying
// methods, so a completed fetch leaves their stored values as they were.
int AdsRemoteConfigManager::_MainMenu() { return Read(kMainMenu); }
void AdsRemoteConfigManager::_MainMenu(int value) { Write(kMainMenu, value); }
int AdsRemoteConfigManager::_ModeSelection() { return Read(kModeSelection); }
void AdsRemoteConfigManager::_ModeSelection(int value) { Write(kModeSelection, value); }
int AdsRemoteConfigManager::_LevelSelection() { return Read(kLevelSelection); }
void AdsRemoteConfigManager::_LevelSelection(int value) { Write(kLevelSelection, value); }
int AdsRemoteConfigManager::_PlayerSelection1() { return Read(kPlayerSelection1); }
void AdsRemoteConfigManager::_PlayerSelection1(int value) { Write(kPlayerSelection1, value); }
int AdsRemoteConfigManager::_PlayerSelection2() { return Read(kPlayerSelection2); }
void AdsRemoteConfigManager::_PlayerSelection2(int value) { Write(kPlayerSelection2, value); }
int AdsRemoteConfigManager::_LoadingScreen1() { return Read(kLoadingScreen1); }
void AdsRemoteConfigManager::_LoadingScreen1(int value) { Write(kLoadingScreen1, value); }
int AdsRemoteConfigManager::_LoadingScreen2() { return Read(kLoadingScreen2); }
void AdsRemoteConfigManager::_LoadingScreen2(int value) { Write(kLoadingScreen2, value); }
int AdsRemoteConfigManager::_Gameplay() { return Read(kGameplay); }
void AdsRemoteConfigManager::_Gameplay(int value) { Write(kGameplay, value); }
int AdsRemoteConfigManager::_OnPause() { return Read(kOnPause); }
void AdsRemoteConfigManager::_OnPause(int value) { Write(kOnPause, value); }
int AdsRemoteConfigManager::_OnComplete() { return Read(kOnComplete); }
void AdsRemoteConfigManager::_OnComplete(int value) { Write(kOnComplete, value); }
int AdsRemoteConfigManager::_OnFailed() { return Read(kOnFailed); }
void AdsRemoteConfigManager::_OnFailed(int value) { Write(kOnFailed, value); }
int AdsRemoteConfigManager::_onReward() { return Read(kOnReward); }
void AdsRemoteConfigManager::_onReward(int value) { Write(kOnReward, value); }
int AdsRemoteConfigManager::_adaptiveBanner() { return Read(kAdaptiveBanner); }
void AdsRemoteConfigManager::_adaptiveBanner(int value) { Write(kAdaptiveBanner, value); }
int AdsRemoteConfigManager::_appOpenAd() { return Read(kAppOpenAd); }
void AdsRemoteConfigManager::_appOpenAd(int value) { Write(kAppOpenAd, value); }
int AdsRemoteConfigManager::_rewardedInterstitial() { return Read(kRewardedInterstitial); }
void AdsRemoteConfigManager::_rewardedInterstitial(int value) { Write(kRewardedInterstitial, value); }
int AdsRemoteConfigManager::_MenuToPlayerSelectionLoading() { return Read(kMenuToPlayerSelectionLoading); }
void AdsRemoteConfigManager::_MenuToPlayerSelectionLoading(int value) { Write(kMenuToPlayerSelectionLoading, value); }
int AdsRemoteConfigManager::_PlayerSelectionToLevelSelectionLoading() {
    return Read(kPlayerSelectionToLevelSelectionLoading);
}
void AdsRemoteConfigManager::_PlayerSelectionToLevelSelectionLoading(int value) {
    Write(kPlayerSelectionToLevelSelectionLoading, value);
}
int AdsRemoteConfigManager::_LevelSelectionToCutSceneLoading() { return Read(kLevelSelectionToCutSceneLoading); }
void AdsRemoteConfigManager::_LevelSelectionToCutSceneLoading(int value) {
    Write(kLevelSelectionToCutSceneLoading, value);
}
int AdsRemoteConfigManager::_CutSceneToGamePlay() { return Read(kCutSceneToGamePlay); }
void AdsRemoteConfigManager::_CutSceneToGamePlay(int value) { Write(kCutSceneToGamePlay, value); }
int AdsRemoteConfigManager::_ModeSelectionToLevelSelection() { return Read(kModeSelectionToLevelSelection); }
void AdsRemoteConfigManager::_ModeSelectionToLevelSelection(int value) { Write(kModeSelectionToLevelSelection, value); }
