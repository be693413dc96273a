// AutoPlayer: the built-in player of --autoplay. It lives on an object kept across scene
// loads and plays through a fixed plan of steps, each with its own time-out: leave the
// consent screen, play basic level 0 through all its areas (using the magnifying glass and
// the compass once each), open the menu, play doodle level 0, a balloon-pop challenge and a
// hard challenge (using the extra time once), then ask the executable to quit.
//
// It acts only as a person would: it looks at what is on screen (active panels and buttons
// by name, the hidden objects that are active, outside the cloud cover of locked areas and
// not under the HUD, the main camera) and pushes finger events into the engine's Input
// service. A tap is a finger down and, a few frames later, up at the same point (a quick,
// still tap); an object off screen is brought closer by dragging the picture. A button it
// pressed that does not go away, or an object it tapped that stays, is given up after a few
// tries, so no step presses a missing thing forever. When the picture will not pan any
// further toward an object, it zooms in with the mouse wheel; it taps a part of an object
// that no bar of the HUD covers, and only once the camera has come to rest. A list card out
// of sight is scrolled to; a full-screen house ad is watched to its reward and closed with
// its close button. Progress goes to the log as "Autoplay: ..." lines.
#pragma once

#include <functional>
#include <memory>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "game/autoplay/FingerGestures.h"
#include "game/autoplay/ScreenLook.h"
#include "platform/ui/Rect.h"

class ClickAbleObject;

class AutoPlayer : public eng::Component {
public:
    static constexpr int kSettleFrames = 8;     // frames to wait after a gesture before looking again
    static constexpr int kPressSettleFrames = 40;  // frames to wait after pressing a button
    static constexpr int kMaxPresses = 6;       // presses of one button that may leave it showing
    static constexpr int kMaxTaps = 3;          // taps on one object that may leave it unfound
    static constexpr int kMaxDrags = 12;        // drags toward one object before it is given up

    // Whether the whole plan has run (the quit request is made then).
    bool finished() const { return step_ >= plan_.size(); }
    // The name of the step now running ("" once finished).
    std::string currentStep() const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Step {
        std::string name;             // for the log
        double timeout;               // real seconds the step may take
        std::function<bool()> run;    // one look and at most one action; true when the step is done
    };
    struct Tries {
        eng::Ref<eng::GameObject> target;  // what was tried
        int taps = 0;                      // taps and presses on it
        int drags = 0;                     // drags toward it
        eng::Vector3 cameraAtDrag;         // camera position at the last drag toward it
        float zoomAtWheel = 0;             // camera size at the last zoom-in for it (0: none yet)
    };

    void BuildPlan();
    void NextStep(bool done);

    // Looking.
    eng::GameObject* Visible(const std::string& name) const { return look().Visible(name); }
    bool Pressable(const std::string& name) const;            // visible, pressable and not given up
    ClickAbleObject* ChooseTarget();
    ScreenLook& look() const;

    // Acting.
    bool Press(const std::string& name);             // taps the button; false when it cannot
    bool PressFirst(const std::vector<std::string>& names);
    void ZoomIn(eng::Vector2 middle);                // a few mouse-wheel steps over the middle
    bool FindSomething();                            // one tap or drag toward a hidden object
    bool AnswerPanels();                             // presses whatever panel of play is showing
    bool ScrollToward(const std::string& name);      // one drag of the list holding a card out of sight
    bool AnswerAd();                                 // waits out or closes a full-screen ad; true while one shows
    Tries& TriesOf(eng::GameObject* target);
    bool GivenUp(eng::GameObject* target) const;

    // Steps.
    bool PlayUntil(const std::string& endPanel, bool useFindHelps, bool useTimer);
    bool Route(const std::vector<std::string>& tabs, const std::string& card);
    bool WaitScene(int buildIndex);

    std::vector<Step> plan_;                  // the steps in order
    size_t step_ = 0;                         // the step now running
    double stepStarted_ = 0;                  // realtime the step began
    long long stepStartFrame_ = 0;            // frame count the step began
    mutable std::unique_ptr<ScreenLook> look_; // made at the first look
    FingerGestures gestures_;                 // the gesture under way
    int settle_ = 0;                          // frames left before the next look
    bool pressSettle_ = false;                // the gesture under way presses a button
    int lastScene_ = -2;                      // scene seen last frame, to forget per-scene tries
    std::vector<Tries> tries_;                // per target, this scene
    eng::Ref<eng::GameObject> lastTapped_;    // hidden object of the last tap, checked at the next look
    eng::Vector3 lastView_;                   // camera x, y and size at the last look for an object
    double lastNothingLog_ = -100;            // realtime of the last "nothing to tap" line
    double idleSince_ = -1;                   // realtime since only given-up objects were left (-1: not)
    std::map<std::string, std::pair<long long, eng::Rect>> lastSeen_;  // frame and place of each button's last look
    std::map<std::string, bool> routePressed_;// tabs pressed by the running route step
    int finds_ = 0;                           // objects tapped that went away, in all
    int findsAtGlass_ = -1;                   // finds when the glass was used (-1: not yet)
    bool usedCompass_ = false;                // the compass was used
    bool usedTimer_ = false;                  // the extra time was used
};
