// ChallengeHud: the countdown and the challenge panels.
#include "game/scenes/ChallengeHud.h"

#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/TimerManager.h"
#include "game/scenes/PlayComposition.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneNames.h"
#include "game/sequencing/EnableComponentsInOrder.h"
#include "platform/scene/SceneManager.h"

using eng::Color;
using eng::GameObject;

void ChallengeHud::Build(PlayComposition& ps) {
    if (!ps.timer && !ps.balloons && !ps.hard) return;
    // The countdown, and in the balloon-pop scene the pops counter.
    GameObject* box =
        ps.kit.Image(ps.hud, "TimerBox", "", {0, -360}, {520, 110}, SceneKit::kCard, {0.5f, 1})->gameObject();
    ps.kit.Image(box, "Icon", "ui/timer.png", {-200, 0}, {80, 80});
    ps.timer->timerTEXT = ps.kit.Label(box, "Time", "00:00:00", 52, {40, 10}, {400, 70});
    ps.timer->timerSlider =
        ps.kit.Bar(box, "Bar", {40, -38}, {380, 18}, Color(0.85f, 0.85f, 0.9f, 1), Color(0.95f, 0.55f, 0.2f, 1),
                   false);  // a countdown starts full: no tick

    // The button callbacks run long after Build, so they capture these copies instead of ps. The
    // Refs are tested at the press, since their components may be gone by then.
    eng::Ref<GameStartManager> s = ps.start;
    eng::Ref<TimerManager> tm = ps.timer;
    eng::Engine* e = &ps.engine;
    GameObject* failed = ps.kit.Panel(ps.hud, "ChallengeFailedMenu", {860, 820}, "Time is up!");
    GameObject* card = SceneKit::Card(failed);
    ps.kit.Image(card, "Icon", "ui/hourglass.png", {-80, 90}, {150, 150});
    ps.timer->timerpowerupcount = ps.kit.Label(card, "TimerCount", "0", 56, {80, 90}, {160, 100});
    ps.Footer(card, 820, "GiveUpChallenge", "Give up", [s, e, failed] {
        failed->SetActive(false);
        if (s) s->ChallengeMissOut();
        e->Service<eng::SceneManager>().LoadSceneAsync(1);
    }, "GameStartManager.ChallengeMissOut", SceneNames::kExtraTime, "+15 s", [tm] { if (tm) tm->RunTimerAgian(); },
            "TimerManager.RunTimerAgian");
    ps.timer->challageFailMenu = failed;

    GameObject* done = ps.kit.Panel(ps.hud, "ChallengeCompletePanel", {860, 1000}, "Challenge complete!");
    card = SceneKit::Card(done);
    eng::Image* picture = ps.kit.Image(card, "Picture", "", {0, 60}, {600, 450});
    // The picture comes in a moment after the card; the reveal then removes itself.
    auto* reveal =
        ps.kit.Rect(card, "PictureReveal", {0, 0}, {0, 0})->gameObject()->AddComponent<EnableComponentsInOrder>();
    reveal->delayValue = 0.15f;
    reveal->componentsToEnableWithDelay = {picture->gameObject()};
    picture->gameObject()->SetActive(false);
    ps.Footer(card, 1000, SceneNames::kChallengeDone, "Continue", [e, done] {
        done->SetActive(false);
        e->Service<eng::SceneManager>().LoadSceneAsync(1);
    }, "Home", "", "", nullptr, "");
    // The start manager and the balloon manager receive the same panel and picture, so a change
    // made through one shows in the other.
    ps.start->chllangeCompleteMenu = done;
    ps.start->ChallenegeComArea = picture;
    if (ps.balloons) {
        ps.balloons->ChallengeCompletePanel = done;
        ps.balloons->ChallenegeCompArea = picture;
        // Both boxes hang from the top edge and are 110 high; offsets of -240 and -360 leave a gap
        // of 10 between them.
        GameObject* pops = ps.kit.Image(ps.hud, "PopsBox", "", {0, -240}, {700, 110}, SceneKit::kCard, {0.5f, 1})
                               ->gameObject();
        ps.kit.Image(pops, "Icon", "ui/balloon.png", {-290, 0}, {90, 90});
        ps.balloons->totalCounterTEXT = ps.kit.Label(pops, "Total", "0 / 0", 52, {-40, 0}, {360, 80});
        ps.balloons->counterText = ps.kit.Label(pops, "Left", "", 40, {250, 0}, {160, 80});
        // The tick occupies the same spot as counterText, (250, 0), so it starts hidden to keep
        // the two from overlapping.
        GameObject* tick = ps.kit.Image(pops, "Tick", "ui/check.png", {250, 0}, {80, 80})->gameObject();
        tick->SetActive(false);
        ps.balloons->tickMark = tick;
        ps.balloons->slider =
            ps.kit.Bar(pops, "Bar", {0, -60}, {660, 14}, Color(0.85f, 0.85f, 0.9f, 1), Color(0.3f, 0.7f, 0.95f, 1));
    }
}
