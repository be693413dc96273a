// HomeCanvesManager: the home menu of the main scene. It switches the pages of the bottom bar
// and the level-list tabs, shows the tried/completed marks of the challenge cards, applies and
// toggles the music, sound and vibration settings, opens the two outside links, brings the
// level cards up to date from the saved progress (locks, progress bars, labels, doodle done
// marks, premium item counts) and starts levels and challenges.
//
// The scene fills: every field below (card lists, threshold arrays, tabs, pages, toggle images
// and sprites, the mixer (left unset, the audio service's shared mixer is taken), the addresses, the
// underlines and lists of the two-tab switch, GrayColor, RewardSystem). _saveData and
// Gamestartmanager are taken by the component itself.
// The scene binds: OnClickSimpleArtBtn, OnClickDoodleArtBtn, SelectMode, OnclickLevelCompContinue,
// ShowHideMenuItems, OnClickSoundBtn, OnClickMusicBtn, OnClickVibrate, OnClickMoreGames,
// OnClickRateUs, the four ways to play (OnClickTextSize, OnClickReducedMotion, OnClickRelaxed,
// OnClickSearchMode, OnClickHighContrast), the four refreshes (UnlockMainLevels, UnlockDoodleArtLevels,
// UpdatedoodleModeLevels, UnlockPremiumLevel) and the five starts (StartMainLevel,
// StartPremiumLevel, StartDoodleArtLevel, StartEasyChallanges, StartHardChallanges).
//
// Every sound is a clip of the scene's GameStartManager played once on its Sounds; a missing
// GameStartManager, source or clip is skipped, as is any card piece the scene left unset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/state/LevelMode.h"
#include "game/state/LevelSaveData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class GameStartManager;
class HourlyRewardSystem;
class SaveData;

// One tab of the bottom bar.
struct FooterBtnItms {
    eng::Ref<eng::GameObject> panel;    // the page of the tab
    eng::Ref<eng::GameObject> PopIcon;  // raised icon shown while the tab is selected
    eng::Ref<eng::Image> IconImag;      // flat icon shown while it is not
};

// One level-list tab; entry i of LevelsHeaderBtns_ belongs to the LevelMode of value i.
struct levelsHeaderBtns {
    eng::Ref<eng::GameObject> LevelsSv;      // the list of levels of one mode
    eng::Ref<eng::GameObject> BtnUnderLine;  // the tab's underline
};

// One challenge card.
struct ChallangeUI {
    eng::Ref<eng::GameObject> isTriedUI;     // shown once the challenge was tried
    eng::Ref<eng::GameObject> isCompleteUI;  // shown once it was completed
};

// A level card with a lock.
struct LevelLocked {
    eng::Ref<eng::GameObject> LockIcon;  // the lock picture; its parent carries the card's button
    eng::Ref<eng::GameObject> PlayBTN;   // the play button
    eng::Ref<eng::Slider> slider;        // progress towards the threshold
    eng::Ref<eng::Text> Text;            // the card's status label
};

// A doodle-mode card.
struct DoodlelevelUi {
    eng::Ref<eng::Image> CardBg;      // tinted grey once the level is done
    eng::Ref<eng::Image> CardBottom;  // tinted grey once the level is done
    eng::Ref<eng::GameObject> tick;   // the done mark
    eng::Ref<eng::Text> Status;       // the status label
};

// A premium-level card.
struct PremiumLevels {
    eng::Ref<eng::Text> TargetDiscription;           // how many special items are still missing
    eng::Ref<eng::GameObject> DiscriptionContainer;  // holds that label
    std::string TargetItem;                          // name of the special item that opens the level
    eng::Ref<eng::GameObject> PlayNowBtn;            // the play button
};

class HomeCanvesManager : public eng::Component {
public:
    static constexpr int PremiumUnlockCount = 100;  // special items that open a premium level
    static constexpr float OnDb = 0;                // mixer volume of a setting that is on
    static constexpr float OffDb = -80;             // mixer volume of a setting that is off

    std::vector<LevelLocked> mainLevels;                   // basic-level cards, in level order
    std::vector<LevelLocked> DoodleArtLevelsLocking;       // doodle-level cards with lock and progress
    eng::Ref<HourlyRewardSystem> RewardSystem;             // the lives component (out-of-lives panel)
    std::vector<int> maxToUnlockNextLevel;                 // per basic level: finds that open the next one
    std::vector<int> maxToUnlockNextDoodleArtLevel;        // per doodle level: the same
    std::vector<FooterBtnItms> FooterItems;                // tabs of the bottom bar, in order
    std::vector<DoodlelevelUi> DoodleLevelBtns;            // doodle-mode cards
    std::vector<PremiumLevels> PremiumlevelsUiBtns;        // premium-level cards
    std::vector<levelsHeaderBtns> LevelsHeaderBtns_;       // level-list tabs, one per level mode
    std::vector<ChallangeUI> easyLevelBTNs;                // easy-challenge cards; index = challenge number
    std::vector<ChallangeUI> hardLevelBTNs;                // hard-challenge cards; index = challenge number
    std::string MoreGames;                                 // address of the more-games button
    std::string RateUs;                                    // address of the rate-us button
    std::shared_ptr<SaveData> _saveData;                   // the progress record, taken on every enable
    eng::Ref<eng::Image> musicBtn;                         // music toggle picture
    eng::Ref<eng::Image> soundBtn;                         // sound toggle picture
    eng::Ref<eng::Image> vibrateBtn;                       // vibration toggle picture
    std::shared_ptr<eng::Sprite> ToggleOnSprite;           // toggle picture for on
    std::shared_ptr<eng::Sprite> ToggleOffSprite;          // toggle picture for off
    std::shared_ptr<eng::AudioMixer> mixer;                // exposes "Music" and "Sound" in dB; default: the engine's
    eng::Ref<GameStartManager> Gamestartmanager;           // the scene's game start, taken on creation
    eng::Ref<eng::GameObject> SimpleLvlBtnUnderline;       // underline of the basic tab
    eng::Ref<eng::GameObject> DoodleLvlBtnUnderline;       // underline of the doodle tab
    eng::Ref<eng::GameObject> SimpleLevelsSV;              // the basic level list
    eng::Ref<eng::GameObject> DoodleLevelsSV;              // the doodle level list
    eng::Color GrayColor;                                  // tint of completed doodle-mode cards
    // The ways to play beside them (AccessSettings): the choice each control shows.
    eng::Ref<eng::Text> textSizeLabel;                     // "Normal", "Large" or "Larger"
    eng::Ref<eng::Image> reducedMotionBtn;                 // reduced-motion toggle picture
    eng::Ref<eng::Image> relaxedBtn;                       // relaxed-mode toggle picture
    eng::Ref<eng::Text> searchModeLabel;                   // "Picture", "Silhouette" or "Words"
    eng::Ref<eng::Image> highContrastBtn;                  // high-contrast toggle picture

    // Menu and settings.
    void InitializeGame();
    void UpdateBTNsUI();
    void UpdateSFXBtnsSpritesAndStates();
    void PlayBtnSound();
    void OnClickSimpleArtBtn();
    void OnClickDoodleArtBtn();
    void SelectMode(int mode);
    void OnclickLevelCompContinue();
    void ShowHideMenuItems(int number);
    void OnClickSoundBtn();
    void OnClickMusicBtn();
    void OnClickVibrate();
    void OnClickMoreGames();
    void OnClickRateUs();
    // The ways to play: show the current choices; each press picks the next choice, stores it
    // and shows it.
    void UpdateAccessBtns();
    void OnClickTextSize();
    void OnClickReducedMotion();
    void OnClickRelaxed();
    void OnClickSearchMode();
    void OnClickHighContrast();
    // Shows the menu on page (0 levels, 1 challenges, 2 settings) with the level list of mode
    // selected, without a button sound: how the menu comes back when the player leaves play.
    void OpenOn(int page, LevelMode mode);

    // Level cards.
    void UnlockMainLevels();
    void UnlockDoodleArtLevels();
    void UpdatedoodleModeLevels();
    void UnlockPremiumLevel();
    int SpItem(const std::string& Itemname);

    // Starts.
    void StartMainLevel(int levelIndex);
    void StartPremiumLevel(int levelIndex);
    void StartDoodleArtLevel(int levelIndex);
    void StartEasyChallanges(int currentChallange);
    void StartHardChallanges(int levelnum);
    // The level-complete panel's next level: starts level currentLevelNo + 1 of the current
    // mode when the menu would let the player start it, else opens the menu on its list.
    void OnclickNextLevel();
    // Whether the card of level `level` of that mode is open by the unlocking rules.
    bool LevelIsOpen(LevelMode mode, int level);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // Level i is passed (the card after it opens): its count reached its threshold, or its
    // record says it was completed.
    static bool Passed(const std::vector<int>& thresholds, const std::vector<int>& collected,
                       const std::vector<LevelSaveData>& records, size_t i);
    // The lock walk shared by the basic and the doodle lists.
    enum class LockLabels { Basic, Doodle };
    void UnlockLevels(std::vector<LevelLocked>& cards, const std::vector<int>& thresholds,
                      const std::vector<int>& collected, const std::vector<LevelSaveData>& records,
                      LockLabels labels);
    void ShowPage(int number);     // the bottom bar's page switch
    void ShowModeList(int mode);   // the level-list tab switch
    // Writes the menu's choice into GameManager.
    static void Choose(int level, bool doodle, LevelMode mode);
    void LoadScene(int buildIndex);
};
