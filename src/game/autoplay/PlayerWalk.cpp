// PlayerWalk: one action, then a few frames for the game to answer, then the checks; a
// scene load under way is waited out before anything else.
#include "game/autoplay/PlayerWalk.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/areas/AreaUnloackManager.h"
#include "game/flow/GameStartManager.h"
#include "game/hud/ScrollViewItem.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/play/ClickAbleObject.h"
#include "game/scenes/SceneNames.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdService.h"
#include "platform/services/AdServiceOverlay.h"
#include "platform/services/AppHooks.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/LabelCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Put on the front of the walk's own log lines; CheckLog skips errors that start with it, so a
// failure reported here is not taken for one the game logged.
constexpr const char* kPrefix = "Walk: ";
constexpr float kZoomSteps = 3;
constexpr int kRestartChecks = 6;        // checks a restart press may take to reset its level
constexpr double kAdTapMargin = 1.0;     // seconds of a video's countdown left for a tap on it
constexpr float kLabelSlack = 2;         // pixels a label may overflow its box (rounding)
constexpr float kMinLabelScreen = 360;   // narrower screens draw text too small to measure

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// rfind from position 0 can match at the start and nowhere else, so this is a plain prefix test.
bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// A button's family: its name without a trailing number ("EasyChallengeCard_3" and
// "EasyChallengeCard_7" are one family), so long lists of cards count as one choice.
std::string Family(const std::string& name) {
    // The underscore stays: "EasyChallengeCard_3" gives "EasyChallengeCard_". A name of digits
    // alone gives an empty family. The cast matters because isdigit is undefined for negative char
    // values.
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    return name.substr(0, end);
}

// Gives an action's argument as one piece, spaces included, where reading with >> would stop at
// the first space. Empty when nothing follows the verb.
std::string Rest(const std::string& s, size_t from) { return from < s.size() ? s.substr(from) : std::string(); }

// "X / Y" as shown by counters; false when the text is not of that form.
bool ShownCount(const std::string& text, int& found) { return std::sscanf(text.c_str(), "%d /", &found) == 1; }

const char* ModeName(LevelMode mode) {
    switch (mode) {
        case LevelMode::BasicLevel: return "basic";
        case LevelMode::DoodleLevel: return "doodle";
        case LevelMode::PremiumLevel: return "premium";
    }
    return "?";
}

}  // namespace

// Must come before Start, which seeds the random numbers from the config.
void PlayerWalk::Configure(Config config) { config_ = std::move(config); }

// Reads the format Finish writes, one action per line. Actions are appended, so what out already
// holds stays; blank lines are dropped, and a file that cannot be opened gives false with out
// untouched.
bool PlayerWalk::ReadActions(const std::string& path, std::vector<std::string>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(line);
    return true;
}

// Must run before the first Update: choosing, acting and checking go through look_, and CheckLog
// reads log_. The seed is logged so that a run's random sequence can be drawn again.
void PlayerWalk::Start() {
    look_ = std::make_unique<ScreenLook>(engine());
    random_.seed(config_.seed);
    log_ = std::make_unique<eng::LogCapture>();
    eng::Log::Info(std::string(kPrefix) + "seed " + std::to_string(config_.seed) + ", " +
                   (config_.replay.empty() ? std::to_string(config_.steps) + " actions"
                                           : "replaying " + std::to_string(config_.replay.size()) + " actions"));
}

// Called once a frame, and each stage holds back the ones below it: finish the gesture, let the
// frames settle, wait for a scene load, check the last action, then take the next one.
void PlayerWalk::Update() {
    if (done_) return;
    eng::Input& input = engine().Service<eng::Input>();
    if (gestures_.Busy()) {
        // Pump returns true on the one frame that sends a gesture's last event, so the settling
        // time counts from the finger's lift and not from the start of the gesture.
        if (gestures_.Pump(input)) settle_ = settleKind_ == Settle::Press ? kPressSettleFrames : kSettleFrames;
        return;
    }
    if (settle_ > 0) {
        --settle_;
        return;
    }
    if (engine().Service<eng::SceneManager>().IsLoading()) return;
    // Checking before the end test below means the last action is judged too. The flag is cleared
    // first, so each action gets one round of checks; a failed check sets done_, and no further
    // action may follow it.
    if (checkDue_) {
        checkDue_ = false;
        Check();
        if (done_) return;
    }
    const bool replaying = !config_.replay.empty();
    // A replay ends when its lines are used up, whether or not they could be carried out; a chosen
    // walk ends when enough actions have been taken.
    if (replaying ? replayAt_ >= config_.replay.size() : static_cast<int>(taken_.size()) >= config_.steps) {
        Finish(0);
        return;
    }
    // The index moves on even when the line cannot be carried out, so a replay does not hang on a
    // button that is not there.
    std::string action = replaying ? config_.replay[replayAt_++] : Choose();
    if (!Act(action)) {
        if (replaying) return;  // nothing on screen for it: the next line, next frame
        // The choice could not be carried out, for example a tap that would hit an ad's close
        // button. The wait takes its place in the list as well, so the list holds what was really
        // done.
        action = "wait 10";
        Act(action);
    }
    taken_.push_back(action);
    checkDue_ = true;
}

// ---- choosing

double PlayerWalk::Uniform() { return static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0); }

// Zero for an empty list is no valid index: callers must make sure the list has entries before
// using the result. No random number is drawn in that case.
size_t PlayerWalk::Pick(size_t n) { return n == 0 ? 0 : static_cast<size_t>(random_() % n); }

// Actions store positions as parts of the screen, so a list taken at one screen size can be
// replayed at another. 0.5 0.5 is the middle at any size.
eng::Vector2 PlayerWalk::FromFraction(float x, float y) const {
    const eng::Vector2 size = look_->ScreenSize();
    return {x * size.x, y * size.y};
}

// The reverse of FromFraction, to four decimals: x = 270 on a screen 1080 wide becomes 0.2500. A
// screen without size gives 0 instead of a division by zero.
std::string PlayerWalk::Fraction(eng::Vector2 screen) const {
    const eng::Vector2 size = look_->ScreenSize();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f %.4f", size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0);
    return buf;
}

// True while the picture itself can be touched: the menu is hidden, no UI is marked as showing,
// and the middle of the screen is free of UI. The last test also catches a panel that the first
// two miss.
bool PlayerWalk::Playing() const {
    GameStartManager* start = GameStartManager::instance;
    if (!start || (start->menuCanves && start->menuCanves->activeInHierarchy())) return false;
    if (GameManager::Instance()->isShowingUI) return false;
    const eng::Vector2 size = look_->ScreenSize();
    return size.x > 0 && !engine().Service<eng::Input>().IsPointOverUI({size.x / 2, size.y / 2});
}

// Returns the next action as text and leaves carrying it out to Act. A full-screen ad is dealt
// with first; otherwise one kind of action is drawn by weight from what the screen offers now.
std::string PlayerWalk::Choose() {
    eng::AdService* ads = engine().FindService<eng::AdService>();
    if (ads && ads->showing() != eng::AdService::FullScreen::None) {
        // Watch a video to its reward or skip it, close what can be closed, and now and then
        // press where a button or an object lies under the ad (the ad must take the press).
        const bool video = ads->showing() == eng::AdService::FullScreen::RewardedVideo;
        // A tap takes several frames, so a video is tapped only while enough of its countdown is
        // left for the tap to end before the reward. Other ads can be tapped whenever they show.
        const bool tappable = !video || (!ads->rewardPaid() && ads->countdownRemaining() > kAdTapMargin);
        // One draw decides the whole case. Unpaid video with time left: 30% tap, 15% close, 55%
        // wait. Near the countdown's end the tap's share goes to closing, 45%. Paid video: 90%
        // close, 10% wait. Other ads: 30% tap, 60% close, 10% wait.
        const double u = Uniform();
        if (tappable && u < 0.3) {
            eng::Vector2 at = FromFraction(static_cast<float>(0.1 + 0.8 * Uniform()), static_cast<float>(0.1 + 0.8 * Uniform()));
            std::vector<eng::Button*> under = look_->PressableButtons();
            std::vector<ClickAbleObject*> objects = look_->ToFind();
            if (!under.empty() && Uniform() < 0.6) {
                at = under[Pick(under.size())]->gameObject()->GetComponent<eng::RectTransform>()->ScreenCenter();
            } else if (!objects.empty()) {
                eng::Vector2 p;
                // When the object has no clear point, the random point drawn above stays in use.
                if (look_->ClearPoint(*objects[Pick(objects.size())]->gameObject(), p)) at = p;
            }
            return "adtap " + Fraction(at);
        }
        if (video && !ads->rewardPaid()) return u < 0.45 ? "adclose" : "wait 30";
        return u < 0.9 ? "adclose" : "wait 20";
    }

    std::vector<eng::Button*> buttons = look_->PressableButtons();
    const bool playing = Playing();
    std::vector<std::string> finds;
    std::vector<ClickAbleObject*> far;
    // Splits the objects still to find: those that can be tapped where they are become find
    // actions, the others become targets for panning. Off the picture both lists stay empty.
    if (playing) {
        for (ClickAbleObject* o : look_->ToFind()) {
            eng::Vector2 p;
            if (look_->ClearPoint(*o->gameObject(), p)) finds.push_back("find " + o->gameObject()->name);
            else far.push_back(o);
        }
    }
    // Weights: in play, finding leads on through the level (and panning toward what is out
    // of reach); off the picture, buttons lead everywhere and drags scroll the lists.
    // A doodle level cost a life: players stay in it and tap on.
    const bool canFind = !finds.empty();
    const bool doodle = GameManager::Instance()->_LevelMode == LevelMode::DoodleLevel;
    const double wFind = canFind ? 80 : 0;
    // Example: in a basic level with an object in reach and buttons on screen the weights are 80,
    // 6, 4, 5, 3 and 2, together 100, so 80% of the actions are finds. With nothing in reach they
    // are 0, 10, 3, 40, 10 and 5, and panning gets 40 of 68.
    const double wButton = buttons.empty() ? 0 : playing ? (canFind ? (doodle ? 1.5 : 6) : 10) : 80;
    const double wMiss = playing ? (canFind ? 4 : 3) : 0;
    const double wPan = playing ? (canFind ? 5 : 40) : 15;
    const double wZoom = playing ? (canFind ? 3 : 10) : 0;
    const double wWait = canFind ? 2 : 5;
    double u = Uniform() * (wFind + wButton + wMiss + wPan + wZoom + wWait);
    // u is lowered by one weight after another, and the one that takes it below zero wins. A
    // weight of 0 cannot do that, so an empty list of finds or buttons is not indexed. Keep this
    // order in step with the sum above.
    if ((u -= wFind) < 0) return finds[Pick(finds.size())];
    if ((u -= wButton) < 0) {
        // Buttons pressed less often so far are likelier, so the walk spreads over every
        // panel and list instead of circling the nearest few.
        std::vector<double> weights;
        double total = 0;
        for (eng::Button* b : buttons) {
            auto it = presses_.find(Family(b->gameObject()->name));
            // A family not pressed yet weighs 1, one pressed three times 0.25. Cards of one family
            // share the count, so pressing one makes its siblings less likely too.
            weights.push_back(1.0 / (1.0 + (it == presses_.end() ? 0 : it->second)));
            total += weights.back();
        }
        double v = Uniform() * total;
        // Example: weights 1, 0.5 and 0.25 with v = 1.2: taking off 1 leaves 0.2, taking off 0.5
        // goes below zero, so the second button is pressed. The bound on i makes the last button
        // the fallback if rounding leaves v at or above zero.
        size_t i = 0;
        while (i + 1 < buttons.size() && (v -= weights[i]) >= 0) ++i;
        return "press " + buttons[i]->gameObject()->name;
    }
    const eng::Vector2 size = look_->ScreenSize();
    const eng::Input& input = engine().Service<eng::Input>();
    if ((u -= wMiss) < 0) {
        eng::Camera* cam = eng::Camera::main();
        // Looks for a point with neither UI nor a collider under it, so that the tap is a real
        // miss. A crowded picture may offer none, so the search ends after six tries and the walk
        // waits; without a camera it waits at once.
        for (int tries = 0; cam && tries < 6; ++tries) {
            const eng::Vector2 at = FromFraction(static_cast<float>(0.1 + 0.8 * Uniform()), static_cast<float>(0.15 + 0.7 * Uniform()));
            if (input.IsPointOverUI(at)) continue;
            // Colliders are looked up in world units, so the screen point has to be converted
            // first.
            const eng::Vector3 w = cam->ScreenToWorldPoint({at.x, at.y, 0});
            if (engine().Service<eng::Physics2D>().OverlapPoint({w.x, w.y})) continue;
            return "miss " + Fraction(at);
        }
        return "wait 5";
    }
    if ((u -= wPan) < 0) {
        const eng::Vector2 middle{size.x / 2, size.y / 2};
        eng::Vector2 from = FromFraction(static_cast<float>(0.25 + 0.5 * Uniform()), static_cast<float>(0.3 + 0.4 * Uniform()));
        // A free pan: up to 30% of the screen's width and height either way. The cases below may
        // replace both the start and the stroke.
        eng::Vector2 d{static_cast<float>((Uniform() - 0.5) * 0.6 * size.x), static_cast<float>((Uniform() - 0.5) * 0.6 * size.y)};
        eng::Camera* cam = eng::Camera::main();
        if (!far.empty() && cam && Uniform() < 0.7) {
            // Toward an object out of reach: drag the picture so it comes to the middle.
            const eng::Vector3 s = cam->WorldToScreenPoint(far[Pick(far.size())]->gameObject()->transform().position());
            // The picture follows the finger, so the stroke is the way from the object to the
            // middle. Example on 1080 x 1920: an object at x = 1500, y = 960 asks for -960, cut to
            // the limit of 378, so the finger goes from x = 729 to x = 351. Later pans can bring
            // it the rest of the way.
            d = {middle.x - s.x, middle.y - s.y};
            const float limit = 0.35f * std::min(size.x, size.y);
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length > limit) d = {d.x * limit / length, d.y * limit / length};
            from = {middle.x - d.x / 2, middle.y - d.y / 2};
        }
        // A drag that starts on UI would not move the picture. The middle is a sure replacement,
        // because Playing has just found it free of UI.
        if (playing && input.IsPointOverUI(from)) from = middle;
        if (!playing) {
            // Off the picture a drag scrolls a list: long strokes, mostly on in the same
            // direction, so the far end of a long list is reached too.
            if (Uniform() < 0.25) scrollDown_ = !scrollDown_;
            // A stroke of 30% to 50% of the height, begun at 30% or 70% of it, ends between 20%
            // and 80%, so it stays on the screen.
            const float stroke = static_cast<float>(0.3 + 0.2 * Uniform()) * size.y;
            from = {size.x * static_cast<float>(0.3 + 0.4 * Uniform()), scrollDown_ ? size.y * 0.3f : size.y * 0.7f};
            d = {0, scrollDown_ ? stroke : -stroke};
        }
        return "pan " + Fraction(from) + " " + Fraction({from.x + d.x, from.y + d.y});
    }
    if ((u -= wZoom) < 0) return Uniform() < 0.5 ? "zoom 3" : "zoom -3";
    // Whatever the draws above leave over is a wait of 10 to 59 frames.
    return "wait " + std::to_string(10 + Pick(50));
}

// ---- acting

bool PlayerWalk::Press(const std::string& name) {
    // The name is looked up among the buttons that can be pressed now, and the first match is
    // taken. False when there is none; then nothing is queued and no allowance is given.
    for (eng::Button* b : look_->PressableButtons()) {
        if (b->gameObject()->name != name) continue;
        GameManager* gm = GameManager::Instance();
        const int scene = engine().Service<eng::SceneManager>().GetActiveSceneBuildIndex();
        // What the press may lawfully spend or reset, for the record checks.
        // A level's own restart: its confirmation, the replay offer of a completed level, or
        // the top bar's button where the scene asks nothing first.
        GameStartManager* start = GameStartManager::instance;
        const bool restart = name == SceneNames::kRestartConfirm || name == SceneNames::kReplay ||
                             (name == SceneNames::kRestart && start && !start->RestartConfirmPanel);
        if (restart) {
            if (scene == 1 && start && !start->isChallagneLevel) {
                // Lets CheckRecord accept that this one level, given by mode and number, loses its
                // progress. All restarts share one age, so a new press also gives the earlier ones
                // more time.
                allowed_.restarts.emplace_back(gm->_LevelMode, gm->currentLevelNo);
                restartAge_ = 0;
            }
        }
        // Each such press allows one help to be spent. The allowance holds until CheckRecord
        // accepts a changed record, which sets it back to zero.
        if (name == SceneNames::kMagnifyGlassBtn || name == SceneNames::kCompassBtn || name == SceneNames::kTimerBtn ||
            name == SceneNames::kExtraTime)
            ++allowed_.helpSpends;
        ++presses_[Family(name)];
        if (Contains(name, "Doodle") || gm->_LevelMode == LevelMode::DoodleLevel) ++allowed_.lifeSpends;
        gestures_.Tap(b->gameObject()->GetComponent<eng::RectTransform>()->ScreenCenter());
        // Replaces the Gesture kind set by Act, so that Update gives the game the settling time
        // meant for presses.
        settleKind_ = Settle::Press;
        return true;
    }
    return false;
}

// Turns one action text into queued finger events, or into a plain wait. False means that nothing
// was queued: the verb is unknown, a number is missing, or the target is not on screen now.
bool PlayerWalk::Act(const std::string& action) {
    std::istringstream in(action);
    std::string verb;
    in >> verb;
    float a = 0, b = 0, c = 0, d = 0;
    settleKind_ = Settle::Gesture;
    eng::AdService* ads = engine().FindService<eng::AdService>();
    const bool adShowing = ads && ads->showing() != eng::AdService::FullScreen::None;
    // The offset is the length of the verb and its space: 6 for "press ", 5 for "find ".
    if (verb == "press") return Press(Rest(action, 6));
    if (verb == "find") {
        const std::string name = Rest(action, 5);
        // Several objects may share a name, so the search goes on until one of them has a clear
        // point. The point is worked out anew here, since the action carries just the name.
        for (ClickAbleObject* o : look_->ToFind()) {
            eng::Vector2 p;
            if (o->gameObject()->name == name && look_->ClearPoint(*o->gameObject(), p)) {
                gestures_.Tap(p);
                return true;
            }
        }
        return false;
    }
    // When the numbers cannot be read, the condition fails and the text falls through to the false
    // at the end; the same holds for the other verbs with numbers.
    if (verb == "miss" && (in >> a >> b)) {
        gestures_.Tap(FromFraction(a, b));
        return true;
    }
    if (verb == "pan" && (in >> a >> b >> c >> d)) {
        gestures_.Drag(FromFraction(a, b), FromFraction(c, d));
        return true;
    }
    if (verb == "zoom" && (in >> a)) {
        const eng::Vector2 size = look_->ScreenSize();
        gestures_.Wheel({size.x / 2, size.y / 2}, a);
        return true;
    }
    if (verb == "wait" && (in >> a)) {
        // No gesture is queued, so the settling counter is set directly and Update counts it down
        // before the checks.
        settle_ = static_cast<int>(a);
        settleKind_ = Settle::Wait;
        return true;
    }
    if (verb == "adclose") {
        if (!adShowing || !ads->overlay()) return false;
        const eng::PixelRect r = ads->overlay()->closeButtonRect();
        gestures_.Tap({static_cast<float>(r.x) + static_cast<float>(r.width) / 2,
                       static_cast<float>(r.y) + static_cast<float>(r.height) / 2});
        settleKind_ = Settle::Press;
        return true;
    }
    if (verb == "adtap" && (in >> a >> b)) {
        if (!adShowing || !ads->overlay()) return false;
        const eng::Vector2 at = FromFraction(a, b);
        const eng::PixelRect r = ads->overlay()->closeButtonRect();
        if (at.x >= static_cast<float>(r.x) && at.x <= static_cast<float>(r.x + r.width) &&
            at.y >= static_cast<float>(r.y) && at.y <= static_cast<float>(r.y + r.height))
            return false;  // that is the close button
        // Taken before the tap goes out; CheckAdPress compares it with the state once the tap has
        // settled.
        adFingerprint_ = Fingerprint();
        gestures_.Tap(at);
        return true;
    }
    return false;
}

// ---- checking

std::string PlayerWalk::Fingerprint() const {
    // A press that reached the game would leave a mark here: another scene, the menu shown
    // or hidden, another level, a find, a changed record (saves asked for earlier stored first).
    Tolm_SaveLoad::Flush();
    const GameManager* gm = GameManager::Instance();
    GameStartManager* start = GameStartManager::instance;
    std::ostringstream out;
    // Gives text such as "1 menu 0 level basic 3 finds 5 record ..." so that a failure message
    // shows which part changed. The record goes in as its hash, which stands for the whole text in
    // the comparison.
    out << engine().Service<eng::SceneManager>().GetActiveSceneBuildIndex() << " menu "
        << (start && start->menuCanves && start->menuCanves->activeInHierarchy()) << " level "
        << ModeName(gm->_LevelMode) << " " << gm->currentLevelNo << " finds " << gm->CurrentLvlTotalObjCollected
        << " record " << Tolm_SaveLoad::HashGenerator(eng::PlayerPrefs::GetString(Tolm_SaveLoad::PrefsKey, ""));
    return out.str();
}

// The checks stop at the first failure: Fail ends the walk through Finish, which sets done_, so
// one cause gives one report.
void PlayerWalk::Check() {
    // The record is judged once every save the game has asked for is stored: saves are
    // committed off the frame, and one the game made part way through an event chain may
    // still be on the disk while the one at the chain's end waits behind it.
    Tolm_SaveLoad::Flush();
    CheckLog();
    if (!done_) CheckAdPress();
    if (!done_) CheckRecord();
    if (!done_) CheckPlayedLevel();
    if (!done_) CheckShownCounters();
    if (!done_) CheckLabels();
    if (!done_) CheckStuck();
}

void PlayerWalk::CheckLog() {
    for (const eng::LogLine& line : log_->Lines()) {
        if (line.level == eng::LogLevel::Error && !StartsWith(line.text, kPrefix)) {
            // Copied before the log is cleared, because the message still needs the text
            // afterwards.
            const std::string text = line.text;
            log_->Clear();
            Fail("an error was logged: " + text);
            return;
        }
    }
    // Emptied at every check, so that an error is put down to the action just taken and not to a
    // later one.
    log_->Clear();
}

void PlayerWalk::CheckAdPress() {
    if (adFingerprint_.empty()) return;
    // Taking the text out leaves it empty, which means that no ad tap is waiting to be judged.
    // Each tap is thus compared once.
    const std::string before = std::exchange(adFingerprint_, std::string());
    const std::string after = Fingerprint();
    if (after != before) Fail("a press on a full-screen ad reached the game (" + before + " -> " + after + ")");
}

// Judges a stored record when its text has changed: first its hash, then whether it can be read,
// then its own rules, then what it lost against the last accepted one.
void PlayerWalk::CheckRecord() {
    const std::string text = eng::PlayerPrefs::GetString(Tolm_SaveLoad::PrefsKey, "");
    // Counted before the early return, so checks without a new record age the allowance too. It
    // holds for six checks after the press and is dropped at the seventh.
    if (++restartAge_ > kRestartChecks) allowed_.restarts.clear();
    if (text == lastText_) return;
    if (text.empty()) {
        Fail("the stored record is gone");
        return;
    }
    const std::string hash = WalkChecks::HashProblem(text);
    if (!hash.empty()) {
        Fail(hash);
        return;
    }
    auto record = std::make_shared<SaveData>();
    std::string error;
    if (!eng::JsonRecord::FromJsonOverwrite(text, *record, &error)) {
        Fail("the stored record cannot be read: " + error);
        return;
    }
    std::vector<std::string> problems = WalkChecks::RecordProblems(*record);
    // The first record has no earlier one to compare with, so only its own rules apply to it. Both
    // lists are joined, so one failure names every problem.
    if (lastRecord_) {
        std::vector<std::string> lost = WalkChecks::LostProgress(*lastRecord_, *record, allowed_);
        problems.insert(problems.end(), lost.begin(), lost.end());
    }
    if (!problems.empty()) {
        std::string all;
        for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
        Fail("the stored record: " + all);
        return;
    }
    lastRecord_ = record;
    lastText_ = text;
    // The help and life allowances are used up by the record just accepted. The restarts stay
    // until they age out, since the reset may come with a later save.
    allowed_.helpSpends = 0;
    allowed_.lifeSpends = 0;
}

void PlayerWalk::CheckPlayedLevel() {
    if (engine().Service<eng::SceneManager>().GetActiveSceneBuildIndex() != 1) return;
    std::vector<HomeCanvesManager*> menus = engine().FindObjectsOfType<HomeCanvesManager>(true);
    GameStartManager* start = GameStartManager::instance;
    if (menus.empty() || !start || !SaveData::Instance) return;
    HomeCanvesManager& menu = *menus.front();
    if (!menu._saveData) return;  // the cards have not read the record yet
    const GameManager* gm = GameManager::Instance();
    // With the menu up no level is being played, so the current level is judged only while the
    // menu is hidden.
    if (!(start->menuCanves && start->menuCanves->activeInHierarchy()) &&
        !menu.LevelIsOpen(gm->_LevelMode, gm->currentLevelNo)) {
        Fail(std::string("playing ") + ModeName(gm->_LevelMode) + " level " + std::to_string(gm->currentLevelNo) +
             ", which the menu keeps locked");
        return;
    }
    // A completed level opens the next one of its list.
    const SaveData& s = *SaveData::Instance;
    // The last level has no next one, hence i + 1 in the bound; the second bound is there because
    // the record's list may be shorter than the menu's. Example: with level 4 completed, level 5
    // must be open.
    for (size_t i = 0; i + 1 < menu.mainLevels.size() && i < s.BasicArtLevels.size(); ++i)
        if (s.BasicArtLevels[i].isCompleted && !menu.LevelIsOpen(LevelMode::BasicLevel, static_cast<int>(i + 1))) {
            Fail("basic level " + std::to_string(i) + " is completed but the menu keeps level " +
                 std::to_string(i + 1) + " locked");
            return;
        }
    for (size_t i = 0; i + 1 < menu.DoodleArtLevelsLocking.size() && i < s.DoodleModeChalleneges.size(); ++i)
        if (s.DoodleModeChalleneges[i].isCompleted && !menu.LevelIsOpen(LevelMode::DoodleLevel, static_cast<int>(i + 1))) {
            Fail("doodle level " + std::to_string(i) + " is completed but the menu keeps doodle level " +
                 std::to_string(i + 1) + " locked");
            return;
        }
}

void PlayerWalk::CheckShownCounters() {
    // In a basic or premium level being played: the top bar shows the stored finds of the
    // level, and every strip entry still counting shows its kind's stored finds.
    if (!Playing() || !SaveData::Instance) return;
    // Not null here: Playing returned true, and it does so only when this instance exists.
    GameStartManager* start = GameStartManager::instance;
    if (start->isChallagneLevel) return;
    const GameManager* gm = GameManager::Instance();
    const SaveData& s = *SaveData::Instance;
    const bool premium = gm->_LevelMode == LevelMode::PremiumLevel;
    if (gm->_LevelMode == LevelMode::DoodleLevel) return;
    const int n = gm->currentLevelNo;
    const std::vector<int>& areas = premium ? s.PremiumLevelUnlockArea : s.SimpleLevelUnlockArea;
    const std::vector<int>& found = premium ? s.PremiumLevelTotalCollectedObj : s.SimpleLevelTotalCollectedObj;
    const std::vector<LevelSaveData>& records = premium ? s.PremiumLevels : s.BasicArtLevels;
    // n indexes three lists, so it is tested against each of them before areas is read; the order
    // of the conditions matters.
    if (n < 0 || n >= static_cast<int>(found.size()) || n >= static_cast<int>(records.size()) ||
        n >= static_cast<int>(areas.size()) || areas[static_cast<size_t>(n)] >= 4)
        return;
    const std::string level = std::string(ModeName(gm->_LevelMode)) + " level " + std::to_string(n);
    int shown = 0;
    for (AreaUnloackManager* areaManager : engine().FindObjectsOfType<AreaUnloackManager>()) {
        // The order of the conditions matters here too: shown holds this counter's number only
        // after ShownCount has read it.
        eng::Text* counter = areaManager->objectCounterText.get();
        if (counter && counter->gameObject()->activeInHierarchy() && ShownCount(counter->text, shown) &&
            shown != found[static_cast<size_t>(n)]) {
            Fail(level + ": the top bar shows " + std::to_string(shown) + " finds, the record " +
                 std::to_string(found[static_cast<size_t>(n)]));
            return;
        }
    }
    const LevelSaveData& record = records[static_cast<size_t>(n)];
    for (ScrollViewItem* item : engine().FindObjectsOfType<ScrollViewItem>()) {
        eng::Text* counter = item->counterText.get();
        const int type = item->typeForStart;
        // Entries that are hidden or whose text does not begin with a number have no count to
        // compare. A kind outside the record's list is passed over below.
        if (!counter || !counter->gameObject()->activeInHierarchy() || !ShownCount(counter->text, shown)) continue;
        if (type < 0 || type >= static_cast<int>(record.allObjs.size())) continue;
        const int stored = record.allObjs[static_cast<size_t>(type)].totalCollectedItems;
        if (shown != stored) {
            Fail(level + ": the strip entry of kind " + std::to_string(type) + " shows " + std::to_string(shown) +
                 " finds, the record " + std::to_string(stored));
            return;
        }
    }
}

// Runs only when the config asks for it and the screen is wide enough. The first label found is
// reported, even if several overflow.
void PlayerWalk::CheckLabels() {
    if (!config_.checkLabels || look_->ScreenSize().x < kMinLabelScreen) return;
    const std::vector<eng::LabelCheck::Overflow> overflows = eng::LabelCheck::Overflowing(engine(), kLabelSlack);
    if (!overflows.empty()) Fail("a label does not fit its box: " + overflows.front().Describe());
}

// Play, an ad or any pressable button counts as a way on and resets the clock; -1 means it is not
// running. The time is looked at only when an action is checked, so the failure comes at the first
// check past the limit.
void PlayerWalk::CheckStuck() {
    eng::AdService* ads = engine().FindService<eng::AdService>();
    const bool ad = ads && ads->showing() != eng::AdService::FullScreen::None;
    const double now = engine().time().realtime;
    if (ad || Playing() || !look_->PressableButtons().empty()) {
        stuckSince_ = -1;
        return;
    }
    if (stuckSince_ < 0) stuckSince_ = now;
    else if (now - stuckSince_ > kStuckSeconds) Fail("nothing on screen has taken a press for " +
                                                     std::to_string(static_cast<int>(kStuckSeconds)) + " s");
}

// The number is the count of actions taken, so 12 means that the check after the twelfth failed.
// Lines a replay had to skip are not counted.
void PlayerWalk::Fail(const std::string& why) {
    eng::Log::Error(std::string(kPrefix) + "FAILED at action " + std::to_string(taken_.size()) + " (seed " +
                    std::to_string(config_.seed) + "): " + why);
    if (!taken_.empty()) eng::Log::Error(std::string(kPrefix) + "last action: " + taken_.back());
    Finish(kFailureExitCode);
}

// Ends the walk for good or bad: done_ stops Update, and the actions are written in both cases, so
// a failed walk can be replayed from its file through ReadActions.
void PlayerWalk::Finish(int code) {
    done_ = true;
    if (!config_.actionsFile.empty()) {
        std::ofstream out(config_.actionsFile, std::ios::trunc);
        for (const std::string& a : taken_) out << a << "\n";
        // Tested after the writing, so a file that could not be opened is reported as well. It is
        // a warning and leaves the exit code as it is.
        if (!out) eng::Log::Warning(std::string(kPrefix) + "cannot write the actions to " + config_.actionsFile);
    }
    if (code == 0) eng::Log::Info(std::string(kPrefix) + std::to_string(taken_.size()) + " actions, every check held");
    eng::AppHooks::RequestQuit(code);
}
