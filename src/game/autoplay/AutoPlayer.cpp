// AutoPlayer: a plan of named steps run one look per frame. A gesture in progress (a tap or
// a drag) is played out first; after it the player waits a few frames for the scene to react.
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/play/ClickAbleObject.h"
#include "game/scenes/SceneNames.h"
#include "game/state/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdService.h"
#include "platform/services/AdServiceOverlay.h"
#include "platform/services/AppHooks.h"
#include "platform/ui/RectTransform.h"

namespace names = SceneNames;

namespace {

constexpr double kIdleReset = 2;  // seconds with nothing left to try before given-up objects are tried again
constexpr float kZoomSteps = 3;   // wheel steps of one zoom-in

std::string Frames(long long n) { return std::to_string(n) + " frames"; }

std::string Point(float x, float y) {
    return "(" + std::to_string(static_cast<int>(std::lround(x))) + ", " +
           std::to_string(static_cast<int>(std::lround(y))) + ")";
}

}  // namespace

std::string AutoPlayer::currentStep() const { return finished() ? std::string() : plan_[step_].name; }

void AutoPlayer::Start() {
    BuildPlan();
    stepStarted_ = engine().time().realtime;
    stepStartFrame_ = eng::Time::frameCount();
    eng::Log::Info("Autoplay: starting with " + plan_[0].name);
}

void AutoPlayer::BuildPlan() {
    auto press = [this](const std::string& name) { return [this, name] { return Press(name); }; };
    // The first card of a family, through the tabs that lead to it.
    auto route = [this](std::vector<std::string> tabs, const char* family) {
        return [this, tabs, card = names::Indexed(family, 0)] { return Route(tabs, card); };
    };
    plan_ = {
        {"leave the consent screen", 30, [this] { return WaitScene(1); }},
        {"start basic level 0", 30,
         [this] {
             if (Visible(names::kTapToPlayScreen) || Visible(names::kMagnifyGlassBtn)) return true;
             return Route({names::kTabLevels}, names::Indexed(names::kMainLevelCard, 0));
         }},
        {"play basic level 0", 400, [this] { return PlayUntil(names::kLevelClearHome, true, false); }},
        {"open the menu", 20, press(names::kLevelClearHome)},
        {"open doodle level 0", 30, route({names::kTabLevels, names::kModeTabDoodle}, names::kDoodleCard)},
        {"play doodle level 0", 300, [this] { return PlayUntil(names::kLevelClearHome, false, false); }},
        {"open the menu", 20, press(names::kLevelClearHome)},
        {"open balloon-pop challenge 0", 30, route({names::kTabChallenges}, names::kEasyChallengeCard)},
        {"enter the balloon-pop scene", 30, [this] { return WaitScene(2); }},
        {"pop balloons", 300, [this] { return PlayUntil(names::kChallengeDone, false, false); }},
        {"leave the balloon-pop challenge", 20, press(names::kChallengeDone)},
        {"back to the main scene", 30, [this] { return WaitScene(1); }},
        {"open hard challenge 0", 30, route({names::kTabChallenges}, names::kHardChallengeCard)},
        {"enter the hard challenge scene", 30, [this] { return WaitScene(3); }},
        {"play the hard challenge", 300, [this] { return PlayUntil(names::kChallengeDone, false, true); }},
        {"leave the hard challenge", 20, press(names::kChallengeDone)},
        {"back to the main scene", 30, [this] { return WaitScene(1); }},
    };
}

void AutoPlayer::NextStep(bool done) {
    const long long frames = eng::Time::frameCount() - stepStartFrame_;
    if (done) eng::Log::Info("Autoplay: " + plan_[step_].name + " done in " + Frames(frames));
    else eng::Log::Warning("Autoplay: " + plan_[step_].name + " gave up after " + Frames(frames));
    ++step_;
    stepStarted_ = engine().time().realtime;
    stepStartFrame_ = eng::Time::frameCount();
    routePressed_.clear();
    if (finished()) {
        eng::Log::Info("Autoplay: done after " + Frames(eng::Time::frameCount()) + ", finds " +
                       std::to_string(finds_));
        eng::AppHooks::RequestQuit();
    } else {
        eng::Log::Info("Autoplay: " + plan_[step_].name);
    }
}

void AutoPlayer::Update() {
    if (finished()) return;
    eng::Input& input = engine().Service<eng::Input>();
    if (gestures_.Busy()) {
        if (gestures_.Pump(input)) {
            // A pressed button may start an ad or a transition: give it longer to answer.
            settle_ = pressSettle_ ? kPressSettleFrames : kSettleFrames;
            pressSettle_ = false;
        }
        return;
    }
    if (settle_ > 0) {
        --settle_;
        return;
    }
    const int scene = engine().Service<eng::SceneManager>().GetActiveSceneBuildIndex();
    if (scene != lastScene_) {
        lastScene_ = scene;
        tries_.clear();
        lastTapped_.reset();
    }
    // Forget the tries of what went away: a panel shown again later is a new panel.
    tries_.erase(std::remove_if(tries_.begin(), tries_.end(),
                                [](const Tries& t) { return !t.target || !t.target->activeInHierarchy(); }),
                 tries_.end());
    if (AnswerAd()) return;
    if (plan_[step_].run()) {
        NextStep(true);
    } else if (engine().time().realtime - stepStarted_ > plan_[step_].timeout) {
        // The next step goes on from wherever the game is.
        NextStep(false);
    }
}

// ---- looking

ScreenLook& AutoPlayer::look() const {
    if (!look_) look_ = std::make_unique<ScreenLook>(engine());
    return *look_;
}

bool AutoPlayer::Pressable(const std::string& name) const {
    eng::GameObject* go = Visible(name);
    return go && look().Pressable(*go) && !GivenUp(go);
}

ClickAbleObject* AutoPlayer::ChooseTarget() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return nullptr;
    const eng::Vector3 middle = cam->transform().position();
    ClickAbleObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    bool anyGivenUp = false;
    for (ClickAbleObject* o : engine().FindObjectsOfType<ClickAbleObject>()) {
        eng::GameObject* go = o->gameObject();
        if (ScreenLook::Found(*o) || look().UnderClouds(*go)) continue;
        if (GivenUp(go)) {
            anyGivenUp = true;
            continue;
        }
        const eng::Vector3 d = go->transform().position() - middle;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = o;
        }
    }
    const double now = engine().time().realtime;
    if (!best && !anyGivenUp && now - lastNothingLog_ > kIdleReset * 5) {
        lastNothingLog_ = now;
        int all = 0, found = 0, clouded = 0;
        for (ClickAbleObject* o : engine().FindObjectsOfType<ClickAbleObject>()) {
            ++all;
            if (ScreenLook::Found(*o)) ++found;
            else if (look().UnderClouds(*o->gameObject())) ++clouded;
        }
        eng::Log::Info("Autoplay: nothing to tap: " + std::to_string(all) + " objects showing, " +
                       std::to_string(found) + " found, " + std::to_string(clouded) + " under clouds");
    }
    if (best || !anyGivenUp) {
        idleSince_ = -1;
    } else if (idleSince_ < 0) {
        idleSince_ = now;
    } else if (now - idleSince_ > kIdleReset) {
        eng::Log::Info("Autoplay: trying the given-up objects again");
        tries_.clear();
        idleSince_ = -1;
    }
    return best;
}

// ---- acting

void AutoPlayer::ZoomIn(eng::Vector2 middle) { gestures_.Wheel(middle, kZoomSteps); }

AutoPlayer::Tries& AutoPlayer::TriesOf(eng::GameObject* target) {
    for (Tries& t : tries_)
        if (t.target.get() == target) return t;
    tries_.push_back(Tries{});
    tries_.back().target = target;
    return tries_.back();
}

bool AutoPlayer::GivenUp(eng::GameObject* target) const {
    for (const Tries& t : tries_)
        if (t.target.get() == target) return t.taps >= kMaxPresses || t.drags >= kMaxDrags;
    return false;
}

bool AutoPlayer::Press(const std::string& name) {
    if (!Pressable(name)) return false;
    eng::GameObject* go = Visible(name);
    // A button still popping in or sliding moves from under the finger before the release:
    // it is pressed once it has kept its place since the last look.
    const eng::Rect at = go->GetComponent<eng::RectTransform>()->ScreenRect();
    const long long frame = eng::Time::frameCount();
    auto seen = lastSeen_.find(name);
    const bool settled = seen != lastSeen_.end() && seen->second.first == frame - 1 &&
                         seen->second.second.x == at.x && seen->second.second.y == at.y &&
                         seen->second.second.width == at.width && seen->second.second.height == at.height;
    lastSeen_[name] = {frame, at};
    if (!settled) return false;
    Tries& t = TriesOf(go);
    if (++t.taps == kMaxPresses) eng::Log::Warning("Autoplay: " + name + " stays after every press; left alone");
    gestures_.Tap(go->GetComponent<eng::RectTransform>()->ScreenCenter());
    pressSettle_ = true;
    eng::Log::Info("Autoplay: press " + name);
    return true;
}

bool AutoPlayer::PressFirst(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (Press(n)) return true;
    return false;
}

bool AutoPlayer::FindSomething() {
    if (eng::GameObject* last = lastTapped_.get()) {
        auto* click = last->GetComponent<ClickAbleObject>();
        if (!last->activeInHierarchy() || !click || ScreenLook::Found(*click)) {
            ++finds_;
            eng::Log::Info("Autoplay: found " + last->name);
        }
    }
    lastTapped_.reset();
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    // While the camera still glides (a zoom settling, a travel, the magnifying glass), a point
    // aimed at now would be somewhere else by the time the finger lands.
    const eng::Vector3 view{cam->transform().position().x, cam->transform().position().y, cam->orthographicSize};
    const bool gliding = std::fabs(view.x - lastView_.x) + std::fabs(view.y - lastView_.y) +
                             std::fabs(view.z - lastView_.z) > 1e-3f;
    lastView_ = view;
    if (gliding) return true;
    ClickAbleObject* target = ChooseTarget();
    if (!target) return false;
    eng::GameObject* go = target->gameObject();
    eng::Vector3 world = go->transform().position();
    if (auto* r = go->GetComponent<eng::SpriteRenderer>()) world = r->bounds().center;
    const eng::Vector3 s3 = cam->WorldToScreenPoint({world.x, world.y, 0});
    const eng::Vector2 s{s3.x, s3.y};
    const float w = static_cast<float>(cam->pixelWidth());
    const float h = static_cast<float>(cam->pixelHeight());
    const eng::Input& input = engine().Service<eng::Input>();
    Tries& t = TriesOf(go);
    eng::Vector2 tapAt;
    if (look().ClearPoint(*go, tapAt)) {
        if (++t.taps == kMaxTaps) {
            t.taps = kMaxPresses;  // given up
            eng::Log::Info("Autoplay: " + go->name + " does not answer taps; left for now");
            return false;
        }
        gestures_.Tap(tapAt);
        lastTapped_ = go;
        return true;
    }
    if (++t.drags >= kMaxDrags) {
        const eng::Vector3 c = cam->transform().position();
        eng::Log::Info("Autoplay: " + go->name + " at " + Point(world.x, world.y) + " (area " +
                       std::to_string(target->Area) + ") cannot be brought on screen from the camera at " +
                       Point(c.x, c.y) + "; left for now");
        return false;
    }
    const eng::Vector2 middle{w / 2, h / 2};
    const eng::Vector3 camAt = cam->transform().position();
    const float zoom = cam->orthographicSize;
    const bool stuck = t.drags > 1 &&
                       std::fabs(camAt.x - t.cameraAtDrag.x) + std::fabs(camAt.y - t.cameraAtDrag.y) < 0.05f;
    t.cameraAtDrag = camAt;
    if (stuck && !input.IsPointOverUI(middle)) {
        // The camera cannot pan further at this zoom (the picture's edge, or the object sits
        // under the HUD there): zoom in, unless the camera is as close as it goes.
        if (t.zoomAtWheel > 0 && std::fabs(zoom - t.zoomAtWheel) < 0.01f) {
            t.drags = kMaxDrags;
            eng::Log::Info("Autoplay: " + go->name + " at " + Point(world.x, world.y) +
                           " stays under the HUD at the closest zoom; left for now");
            return false;
        }
        t.zoomAtWheel = zoom;
        ZoomIn(middle);
        return true;
    }
    // Drag the picture so the object moves toward the middle, from a point not under the HUD.
    eng::Vector2 d{middle.x - s.x, middle.y - s.y};
    const float limit = 0.35f * std::min(w, h);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > limit) d = {d.x * limit / length, d.y * limit / length};
    const eng::Vector2 offsets[] = {{0, 0}, {0, h * 0.15f}, {0, -h * 0.15f}, {w * 0.2f, 0}, {-w * 0.2f, 0}};
    for (const eng::Vector2& o : offsets) {
        const eng::Vector2 from{middle.x + o.x - d.x / 2, middle.y + o.y - d.y / 2};
        const eng::Vector2 to{from.x + d.x, from.y + d.y};
        if (input.IsPointOverUI(from)) continue;
        gestures_.Drag(from, to);
        return true;
    }
    return false;
}

bool AutoPlayer::AnswerPanels() {
    return PressFirst({names::kTutorialDone, names::kTravel, names::kReminderContinue, names::kWatchVideoForMoves,
                       names::kMGlassOfferWatch, names::kCompassOfferWatch, names::kTimerOfferWatch, names::kExtraTime,
                       names::kCloseStore, names::kTapToPlayScreen});
}

bool AutoPlayer::AnswerAd() {
    // A full-screen house ad covers the game: a rewarded video is watched to its reward,
    // then the ad is closed with its close button.
    eng::AdService* ads = engine().FindService<eng::AdService>();
    if (!ads || ads->showing() == eng::AdService::FullScreen::None) return false;
    if (ads->showing() == eng::AdService::FullScreen::RewardedVideo && !ads->rewardPaid()) return true;
    const eng::AdServiceOverlay* overlay = ads->overlay();
    if (!overlay) return false;
    const eng::PixelRect close = overlay->closeButtonRect();
    gestures_.Tap({static_cast<float>(close.x) + static_cast<float>(close.width) / 2,
         static_cast<float>(close.y) + static_cast<float>(close.height) / 2});
    pressSettle_ = true;
    eng::Log::Info("Autoplay: close the ad");
    return true;
}

// ---- steps

bool AutoPlayer::PlayUntil(const std::string& endPanel, bool useFindHelps, bool useTimer) {
    if (Pressable(endPanel)) return true;
    if (AnswerPanels()) return false;
    GameManager* gm = GameManager::Instance();
    if (gm->isShowingUI) return false;  // an overlay of the tutorial is up: presses on the picture are ignored
    if (useFindHelps && !gm->isTutorial && !gm->PowerUpIsActive && finds_ > 0) {
        if (findsAtGlass_ < 0 && Press(names::kMagnifyGlassBtn)) {
            findsAtGlass_ = finds_;
            return false;
        }
        if (findsAtGlass_ >= 0 && finds_ > findsAtGlass_ && !usedCompass_ && Press(names::kCompassBtn)) {
            usedCompass_ = true;
            return false;
        }
    }
    if (useTimer && !usedTimer_ && finds_ > 0 && Press(names::kTimerBtn)) {
        usedTimer_ = true;
        return false;
    }
    FindSomething();
    return false;
}

bool AutoPlayer::ScrollToward(const std::string& name) {
    // A card of a list showing but out of sight (beyond the screen, or clipped by its list):
    // drag the list so it comes closer (a drag never clicks the entry under the finger).
    eng::GameObject* go = Visible(name);
    eng::Camera* cam = eng::Camera::main();
    if (!go || !cam || GivenUp(go)) return false;
    const float h = static_cast<float>(cam->pixelHeight());
    const float x = static_cast<float>(cam->pixelWidth()) * 0.12f;  // beside the cards' buttons
    const eng::Vector2 c = go->GetComponent<eng::RectTransform>()->ScreenCenter();
    if (c.y >= 0 && c.y <= h && look().ShowsOnTop(*go, c)) return false;
    const float y = c.y;
    Tries& t = TriesOf(go);
    if (++t.drags >= kMaxDrags) {
        eng::Log::Info("Autoplay: " + name + " does not scroll into view; left for now");
        return false;
    }
    // Each drag starts a little further along, so that a gap between two cards (where the
    // press would miss the list) does not stop it twice.
    const float shift = 0.04f * static_cast<float>(t.drags % 3);
    if (y < h / 2) gestures_.Drag({x, h * (0.3f - shift)}, {x, h * (0.7f - shift)});
    else gestures_.Drag({x, h * (0.7f + shift)}, {x, h * (0.3f + shift)});
    return true;
}

bool AutoPlayer::Route(const std::vector<std::string>& tabs, const std::string& card) {
    if (routePressed_[card] && !Visible(card)) return true;  // the menu took the choice
    if (Press(card)) {
        routePressed_[card] = true;
        return false;
    }
    for (const std::string& tab : tabs) {
        if (!routePressed_[tab] && Press(tab)) {
            routePressed_[tab] = true;
            return false;
        }
    }
    if (ScrollToward(card)) return false;
    bool menuShows = false;
    for (const std::string& tab : tabs) menuShows = menuShows || Visible(tab);
    if (!menuShows) {
        // The level clear panel, the replay offer of a completed level, or the top bar.
        if (PressFirst({names::kLevelClearHome, names::kRetryMenu, names::kHome})) return false;
    } else {
        for (const std::string& tab : tabs) routePressed_[tab] = false;  // try the tabs again
    }
    return false;
}

bool AutoPlayer::WaitScene(int buildIndex) { return look().InScene(buildIndex); }
