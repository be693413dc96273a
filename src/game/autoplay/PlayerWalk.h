// PlayerWalk: the built-in player of --walk SEED[:STEPS]. Where AutoPlayer follows one plan,
// the walk takes random meaningful actions from what is on screen, the way players go: it
// taps a hidden object or the picture beside one, pans, zooms, presses any button that shows
// (menu tabs and cards, panels, offers, give up, restart, home, next level), lets videos run
// or closes them early, and taps full-screen ads where a button or an object lies under them.
// It acts only through finger events (FingerGestures) and sees only what a player sees
// (ScreenLook); the same seed with the same game seed gives the same run.
//
// After every action, once the game has answered, it checks what must always hold (the
// stored record through WalkChecks; the level in play is one the menu would start; the top
// bar and the strip show the record's counts; no error line was logged; a full-screen ad
// took the press; something on screen takes a press; every label fits its box). The first
// failure is logged as "Walk: FAILED at action N (seed S): ...", the actions so far are
// written to the action file, and the run ends with exit code 3; a walk that holds ends with 0.
//
// Each action is one line of text ("press Home", "find Apple_2", "miss 0.41 0.63",
// "pan 0.5 0.5 0.3 0.7", "zoom 3", "wait 30", "adclose", "adtap 0.5 0.9"). Given such a list
// (--walk-replay), the walk plays it instead of choosing, skipping lines that find nothing
// on screen to act on, which is how a failing walk is shortened.
#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/autoplay/FingerGestures.h"
#include "game/autoplay/ScreenLook.h"
#include "game/autoplay/WalkChecks.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

class SaveData;

class PlayerWalk : public eng::Component {
public:
    static constexpr int kFailureExitCode = 3;
    static constexpr int kSettleFrames = 6;        // frames after a gesture before the checks
    static constexpr int kPressSettleFrames = 20;  // after a button press (panels, ads, scene loads)
    static constexpr double kStuckSeconds = 20;    // nothing to press for this long is a fault

    struct Config {
        unsigned long long seed = 1;       // the walk's own random choices
        int steps = 2000;                  // actions to take
        std::vector<std::string> replay;   // actions to play instead of choosing (empty: choose)
        std::string actionsFile;           // where the actions taken are written at the end
        bool checkLabels = true;           // every label fits its box (needs a phone-sized screen)
    };
    void Configure(Config config);

    // Reads an action file: one action a line; false when it cannot be read.
    static bool ReadActions(const std::string& path, std::vector<std::string>& out);

protected:
    void Start() override;
    void Update() override;

private:
    enum class Settle { Gesture, Press, Wait };

    // Choosing and acting.
    std::string Choose();
    bool Act(const std::string& action);  // false when nothing on screen fits it
    bool Press(const std::string& name);
    eng::Vector2 FromFraction(float x, float y) const;
    std::string Fraction(eng::Vector2 screen) const;
    bool Playing() const;  // the picture of a level or challenge takes presses
    double Uniform();
    size_t Pick(size_t n);

    // Checking.
    void Check();
    void CheckRecord();
    void CheckPlayedLevel();
    void CheckShownCounters();
    void CheckLabels();
    void CheckAdPress();
    void CheckLog();
    void CheckStuck();
    void Fail(const std::string& why);
    void Finish(int code);
    std::string Fingerprint() const;  // what a press that reached the game would change

    Config config_;
    std::unique_ptr<ScreenLook> look_;
    FingerGestures gestures_;
    std::mt19937_64 random_;
    std::unique_ptr<eng::LogCapture> log_;     // lines logged since the last check
    std::vector<std::string> taken_;           // actions taken so far
    std::map<std::string, int> presses_;       // presses so far by button family
    bool scrollDown_ = true;                   // the way the last list drag went
    size_t replayAt_ = 0;                      // next line of the replay list
    int settle_ = 0;                           // frames left before the checks
    Settle settleKind_ = Settle::Gesture;
    bool checkDue_ = false;                    // an action was taken and is not checked yet
    bool done_ = false;
    std::shared_ptr<SaveData> lastRecord_;     // the stored record at the last check
    std::string lastText_;                     // its text
    WalkChecks::Allowed allowed_;              // what the actions since then may spend
    int restartAge_ = 0;                       // checks since the last restart press
    std::string adFingerprint_;                // before an ad tap (empty: none pending)
    double stuckSince_ = -1;                   // realtime since nothing takes a press (-1: something does)
};
