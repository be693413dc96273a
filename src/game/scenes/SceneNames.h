// SceneNames: the names of the scene objects that are found by name from outside the
// composers: by the built-in players (AutoPlayer, PlayerWalk, ScreenLook), by a script's
// `click NAME`, by the browser test (tests/web) and by the screenshot script (scripts/).
// The composers name these objects from here and the players look them up from here; the
// browser test and the scripts cannot include a header, so the scene names test checks
// that every name they use is listed here, and that every name listed here is an object
// of a composed scene.
#pragma once

#include <array>
#include <string>

namespace SceneNames {

// The consent screen and the gameplay scenes' hub.
inline constexpr const char* kConsentCanvas = "ConsentCanvas";
inline constexpr const char* kGameStart = "GameStart";

// The play HUD.
inline constexpr const char* kTapToPlayScreen = "TapToPlayScreen";
inline constexpr const char* kHome = "Home";
inline constexpr const char* kRestart = "Restart";
inline constexpr const char* kMagnifyGlassBtn = "MagnifyGlassBtn";
inline constexpr const char* kCompassBtn = "CompassBtn";
inline constexpr const char* kTimerBtn = "TimerBtn";

// The panels' buttons.
inline constexpr const char* kTravel = "Travel";
inline constexpr const char* kLevelClearHome = "LevelClearHome";
inline constexpr const char* kRetryMenu = "RetryMenu";
inline constexpr const char* kReplay = "Replay";
inline constexpr const char* kRestartConfirm = "RestartConfirm";
inline constexpr const char* kReminderContinue = "ReminderContinue";
inline constexpr const char* kWatchVideoForMoves = "WatchVideoForMoves";
inline constexpr const char* kTutorialDone = "TutorialDone";
inline constexpr const char* kCloseStore = "CloseStore";
inline constexpr const char* kMGlassOfferWatch = "MGlassOfferWatch";
inline constexpr const char* kCompassOfferWatch = "CompassOfferWatch";
inline constexpr const char* kTimerOfferWatch = "TimerOfferWatch";
inline constexpr const char* kExtraTime = "ExtraTime";
inline constexpr const char* kChallengeDone = "ChallengeDone";

// The home menu's tabs.
inline constexpr const char* kTabLevels = "Tab_Levels";
inline constexpr const char* kTabChallenges = "Tab_Challenges";
inline constexpr const char* kTabSettings = "Tab_Settings";
inline constexpr const char* kModeTabBasic = "ModeTab_Basic";
inline constexpr const char* kModeTabDoodle = "ModeTab_Doodle";
inline constexpr const char* kModeTabPremium = "ModeTab_Premium";

// Families: one object per index, named by the family and the index ("MainLevelCard_0").
inline constexpr const char* kMainLevelCard = "MainLevelCard_";
inline constexpr const char* kDoodleCard = "DoodleCard_";
inline constexpr const char* kPremiumPlay = "PremiumPlay_";
inline constexpr const char* kEasyChallengeCard = "EasyChallengeCard_";
inline constexpr const char* kHardChallengeCard = "HardChallengeCard_";

inline std::string Indexed(const char* family, int index) { return family + std::to_string(index); }

// Every name above, for the checks.
inline constexpr std::array kNames{
    kConsentCanvas,   kGameStart,          kTapToPlayScreen,  kHome,              kRestart,
    kMagnifyGlassBtn, kCompassBtn,         kTimerBtn,         kTravel,            kLevelClearHome,
    kRetryMenu,       kReplay,             kRestartConfirm,   kReminderContinue,  kWatchVideoForMoves,
    kTutorialDone,    kCloseStore,         kMGlassOfferWatch, kCompassOfferWatch, kTimerOfferWatch,
    kExtraTime,       kChallengeDone,      kTabLevels,        kTabChallenges,     kTabSettings,
    kModeTabBasic,    kModeTabDoodle,      kModeTabPremium,
};
inline constexpr std::array kFamilies{kMainLevelCard, kDoodleCard, kPremiumPlay, kEasyChallengeCard,
                                      kHardChallengeCard};

}  // namespace SceneNames
