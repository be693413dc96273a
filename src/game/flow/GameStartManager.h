// GameStartManager: the hub of every gameplay scene. Its start loads the progress once per
// process, picks the level to play (the home menu's choice or, at the first start of a
// process, the last played one), creates it from its template list, copies the saved
// counters into GameManager and hands the level's kinds and strip entries to the level
// manager. It holds the scene's shared sound source, clips, panels and texts, runs the
// doodle move counter with its out-of-moves panel and the rewarded video for more moves.
//
// Scene set-up: one per gameplay scene. The scene fills every panel, text and clip field,
// Sounds, the three template lists, AreaUnlockManager, _Levelmanager, menuCanves,
// ScrollViesContent, MovesCounter/MovesCounterText, the flags isChallagneLevel and
// isHardMode (scene 1: false/false, scene 2: true/false, scene 3: true/true) and, in
// scene 2 only, SpecialChalleneg.
// Operations bound to scene controls: OnclickWatchVidGetMoves, DooldeModefail,
// ChallengeMissOut, UnlockNextArea, ResetLevel, HideAdDialogBox, AdTimer(bool), play(name),
// AskRestart, ConfirmRestart and CancelRestart (with RestartConfirmPanel and RestartConfirmText).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/StartOrder.h"
#include "game/state/LevelMode.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AreaUnloackManager;
class BallonPopManager;
class CollectablesManager;
class GameManager;
class HomeCanvesManager;
class LevelManager;
class LevelsPrefab;
class SaveData;

class GameStartManager : public eng::Component {
public:
    inline static eng::Ref<GameStartManager> instance;  // the newest gameplay start of the scene

    eng::Ref<eng::GameObject> chllangeCompleteMenu;      // challenge-complete panel
    eng::Ref<eng::Image> ChallenegeComArea;              // picture on that panel
    eng::Ref<eng::GameObject> areaUnlockedNotificaion;   // area-opened notice
    eng::Ref<eng::GameObject> LevelClearPanel;           // level-complete panel
    eng::Ref<eng::GameObject> RetryCompletedLevel;       // offer to replay a completed level
    eng::Ref<eng::Text> ResetLvlPenalModeText;           // mode name on that panel
    eng::Ref<eng::Text> ResetLvlPenalLvlNameText;        // level name on that panel
    eng::Ref<eng::GameObject> midAreaNotification;       // the mid-level ad dialog
    eng::Ref<eng::Text> amazingText;                     // text in that dialog
    eng::Ref<eng::Image> areaImage;                      // picture of the area just opened
    eng::Ref<eng::GameObject> DoodleModeFailedpanel;     // out-of-moves panel of doodle levels
    eng::Ref<eng::Text> areNameText;                     // name of the area just opened
    eng::Ref<eng::Text> BottombarlevelNametext;          // level name in the bottom bar
    eng::Ref<AreaUnloackManager> AreaUnlockManager;      // the scene's area manager
    int currentLevelNumber = 0;                          // level (or challenge) number of this scene
    bool isChallagneLevel = false;                       // scene flag: a challenge scene
    bool isHardMode = false;                             // scene flag: the hard challenge scene
    eng::Ref<eng::GameObject> menuCanves;                // the home menu canvas, hidden at start
    eng::Ref<eng::AudioSource> Sounds;                   // sound-effects source of every clip below
    std::shared_ptr<eng::AudioClip> TapOnObject;         // object found, special item picked up
    std::shared_ptr<eng::AudioClip> ObjectCollected;     // a flying icon reached the strip
    std::shared_ptr<eng::AudioClip> WrongCollected;      // miss on the background
    std::shared_ptr<eng::AudioClip> CloudDissapear;      // clouds removed
    std::shared_ptr<eng::AudioClip> AreaUnlockSound;     // area opened, challenge completed, ad dialog
    std::shared_ptr<eng::AudioClip> BackorResum;         // no lives left for a doodle level
    std::shared_ptr<eng::AudioClip> mainMenuBarBtn;      // home menu bar and level starts
    std::shared_ptr<eng::AudioClip> OtherBtn;            // help, settings and life offer buttons
    std::shared_ptr<eng::AudioClip> RestartNContinueBtn; // restart and continue buttons
    std::shared_ptr<eng::AudioClip> SelectionBtn;        // life granted
    std::shared_ptr<eng::AudioClip> LevelWinSound;       // level or challenge won
    std::shared_ptr<eng::AudioClip> LevelFailSound;      // time ran out
    std::shared_ptr<eng::AudioClip> TapToPlaySound;      // tutorial start screen
    eng::Ref<CollectablesManager> _CollectableManager;   // description of the created level
    int TimerValue = 0;                                  // time limit of the level, for the timer
    std::string CurrentLevelContent;                     // content path of the created level's template
    eng::Ref<eng::GameObject> ScrollViesContent;         // content container of the HUD strip
    std::shared_ptr<LevelsPrefab> SimpleArtLevels;       // basic level templates (challenges in a challenge scene)
    std::shared_ptr<LevelsPrefab> DoodleArtLevels;       // doodle level templates
    std::shared_ptr<LevelsPrefab> PremiumLevels;         // premium level templates
    eng::Ref<LevelManager> _Levelmanager;                // the scene's level manager
    eng::Ref<BallonPopManager> SpecialChalleneg;         // the balloon-pop manager (scene 2 only)
    std::shared_ptr<SaveData> SaveData_;                 // SaveData::Instance, taken at start
    GameManager* GameManager_ = nullptr;                 // GameManager::Instance(), taken at start
    eng::Ref<eng::GameObject> MovesCounter;              // moves display of doodle levels
    eng::Ref<eng::Text> MovesCounterText;                // its text
    int TotalMoves = 0;                                  // moves left in the current doodle level
    eng::Ref<eng::GameObject> RestartConfirmPanel;       // asks before the top bar's restart
    eng::Ref<eng::Text> RestartConfirmText;              // what that restart costs

    int StartPriority() const override { return StartOrder::GameStart; }

    void InitializeGame();                    // the once-per-process progress load
    void GetMode(eng::GameObject* Level);     // takes the created level's description and time limit
    void SetScrollViewItems();                // moves the level's strip entries into the HUD strip
    void UpdateMaxMoves();                    // redraws the move counter, opens the out-of-moves panel
    void OnclickWatchVidGetMoves();           // rewarded video for 10 more moves
    void rewardMoves();                       // the reward: 10 moves, panel closed, ad timer on
    void DooldeModefail();                    // analytics event of a failed doodle level
    void ChallengeMissOut();                  // button sound and an interstitial
    void UnlockNextArea();                    // forwards to the area manager's NextAreaUnlocked
    void ResetLevel();                        // forwards to the area manager's ResetLevel
    void AskRestart();                        // the top bar's restart: asks first (a doodle level without lives: the offer)
    void ConfirmRestart();                    // the restart asked for: a doodle level's costs a life
    void CancelRestart();                     // the restart not wanted: play goes on (a challenge's clock too)
    void HideAdDialogBox();                   // forwards to the area manager's HideAdsDailogBox
    void AdTimer(bool Status);                // GameManager::startAdTimer = Status
    void play(const std::string& lvlName);    // loads the named scene in the background

    // Plays one of the clips above (&GameStartManager::OtherBtn) once on start's Sounds (the
    // scene's gameplay start by default); nothing without a start, a source or the clip.
    static void PlayClip(std::shared_ptr<eng::AudioClip> GameStartManager::*clip,
                         const GameStartManager* start = instance.get());

protected:
    void Awake() override;
    void Start() override;

private:
    bool RestartCostsALife() const;   // a doodle level (not a challenge) is played
    bool pausedForRestart_ = false;   // the challenge clock was stopped while the restart asks
    HomeCanvesManager* Menu() const;  // the home menu of the scene, if it has one

    // Creates template n of list and takes its description; false (logged) when there is none.
    bool CreateLevel(const std::shared_ptr<LevelsPrefab>& list, const char* listName, int n);
    void RecordLastPlayed(int n, LevelMode mode);  // last played level and mode, saved
    // Takes the stored last played level into GameManager (basic level 0 when none was played
    // and the player comes back from a challenge); false, with a warning, when the record
    // names no level of the lists, and basic level 0 is taken instead.
    bool ResumeLastPlayed(GameManager& gm, bool afterChallenge);
    static int ValueAt(const std::vector<int>& values, int n);  // values[n], 0 outside the array
};
