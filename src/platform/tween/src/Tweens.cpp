/*
 * Runs timed animations of object positions, scales, camera sizes or plain float values. Each
 * factory method builds a core with two callbacks, one that records the start value and one that
 * writes the value for a progress t, and Add puts it on the engine service's list. Once per
 * Animate phase Advance adds frame time to each live core, waits out its delay, starts it, then
 * applies eased progress or hands it to Complete. Killing only sets a flag that other code checks;
 * the list shrinks at the end of Advance or on shutdown.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace eng {
namespace {

// Slack when comparing accumulated frame times with a duration (sums of 1/60 drift by ulps).
constexpr double kTimeSlack = 1e-6;
constexpr float kPi = 3.14159265358979f;

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. It is applied to the
// interpolated result, so the recorded start value stays unrounded.
float Snap(float v, bool snap) { return snap ? std::round(v) : v; }
Vector3 Snap(const Vector3& v, bool snap) {
    return snap ? Vector3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

bool Checked(const void* target, const char* what) {
    if (!target) Log::Error(fmt::format("{}: no target given", what));
    return target != nullptr;
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) { engine.Subscribe(FramePhase::Animate, this, 0); }

Tween Tweens::Add(Engine& engine, Object* target, std::shared_ptr<TweenCore> core) {
    Tweens& self = engine.Service<Tweens>();
    core->target = target;
    // Remembers that a target was given, so that a reference which later turns null means a
    // destroyed target and not a tween that never had one.
    core->hasTarget = target != nullptr;
    // Advance compares this with the current frame so that time from before the tween existed is
    // not counted.
    core->createdFrame = engine.time().frameCount;
    self.tweens_.push_back(core);
    return Tween(core);
}

Tween Tweens::DOMove(GameObject* go, const Vector3& world, float duration, bool snapping) {
    if (!Checked(go, "DOMove")) return {};
    auto core = std::make_shared<TweenCore>();
    // The start value is shared by both callbacks: begin fills it when the tween starts, after any
    // delay, and apply reads it on every step. An object moved during the delay therefore animates
    // from where it is then.
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> ref(go);
    core->duration = duration;
    core->snapping = snapping;
    core->begin = [ref, from] { *from = ref->transform().position(); };
    core->apply = [ref, from, world](float t, bool snap) {
        ref->transform().SetPosition(Snap(Vector3::Lerp(*from, world, t), snap));
    };
    return Add(go->engine(), go, core);
}

Tween Tweens::DOMoveX(GameObject* go, float x, float duration, bool snapping) {
    if (!Checked(go, "DOMoveX")) return {};
    auto core = std::make_shared<TweenCore>();
    auto from = std::make_shared<float>();
    Ref<GameObject> ref(go);
    core->duration = duration;
    core->snapping = snapping;
    core->begin = [ref, from] { *from = ref->transform().position().x; };
    core->apply = [ref, from, x](float t, bool snap) {
        // Reads the position afresh on each step and replaces only x, so y and z stay free for
        // other code or another tween to change meanwhile.
        Vector3 p = ref->transform().position();
        p.x = Snap(*from + (x - *from) * t, snap);
        ref->transform().SetPosition(p);
    };
    return Add(go->engine(), go, core);
}

Tween Tweens::DOLocalMove(GameObject* go, const Vector3& local, float duration, bool snapping) {
    if (!Checked(go, "DOLocalMove")) return {};
    auto core = std::make_shared<TweenCore>();
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> ref(go);
    core->duration = duration;
    core->snapping = snapping;
    core->begin = [ref, from] { *from = ref->transform().localPosition; };
    core->apply = [ref, from, local](float t, bool snap) {
        ref->transform().localPosition = Snap(Vector3::Lerp(*from, local, t), snap);
    };
    return Add(go->engine(), go, core);
}

Tween Tweens::DOLocalJump(GameObject* go, const Vector3& local, float jumpPower, int numJumps, float duration,
                          bool snapping) {
    if (!Checked(go, "DOLocalJump")) return {};
    // At least one arc is needed; zero would flatten the jump into a plain move.
    if (numJumps < 1) numJumps = 1;
    auto core = std::make_shared<TweenCore>();
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> ref(go);
    core->duration = duration;
    core->snapping = snapping;
    core->begin = [ref, from] { *from = ref->transform().localPosition; };
    core->apply = [ref, from, local, jumpPower, numJumps](float t, bool snap) {
        Vector3 p = Vector3::Lerp(*from, local, t);
        // Splits the progress into equal arcs: with 2 jumps, t = 0.25 gives phase 0.5 and within
        // 0.5, the top of the first arc.
        float phase = t * static_cast<float>(numJumps);
        float within = phase - std::floor(phase);  // 0..1 inside the current arc
        if (t >= 1) within = 0;
        // The parabola 4w(1-w) is 0 at both ends of an arc and 1 in its middle, so each arc peaks
        // jumpPower above the straight line between start and end.
        p.y += jumpPower * 4 * within * (1 - within);
        ref->transform().localPosition = Snap(p, snap);
    };
    return Add(go->engine(), go, core);
}

Tween Tweens::DOPunchScale(GameObject* go, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!Checked(go, "DOPunchScale")) return {};
    if (vibrato < 1) vibrato = 1;
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    auto core = std::make_shared<TweenCore>();
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> ref(go);
    core->duration = duration;
    // Progress stays proportional to time, which keeps the swings evenly spaced.
    core->ease = Ease::Linear;
    core->begin = [ref, from] { *from = ref->transform().localScale; };
    core->apply = [ref, from, punch, vibrato, elasticity](float t, bool snap) {
        // One full sine wave per vibrato, fading linearly to nothing. With vibrato 1, t = 0.25
        // adds 0.75 of punch; at t = 0.75 the wave is -1, so elasticity 0.5 gives 0.25 * -0.5 =
        // -0.125. Elasticity 0 removes the swing below the start scale.
        float wave = std::sin(2 * kPi * static_cast<float>(vibrato) * t);
        if (wave < 0) wave *= elasticity;
        // Forces zero at the end so the object finishes on exactly its start scale.
        float amount = t >= 1 ? 0.0f : (1 - t) * wave;
        ref->transform().localScale = Snap(*from + punch * amount, snap);
    };
    return Add(go->engine(), go, core);
}

Tween Tweens::DOOrthoSize(Camera* camera, float size, float duration) {
    if (!Checked(camera, "DOOrthoSize")) return {};
    auto core = std::make_shared<TweenCore>();
    auto from = std::make_shared<float>();
    Ref<Camera> ref(camera);
    core->duration = duration;
    core->begin = [ref, from] { *from = ref->orthographicSize; };
    core->apply = [ref, from, size](float t, bool snap) {
        ref->orthographicSize = Snap(*from + (size - *from) * t, snap);
    };
    // The target is the camera component, so Kill must be given the camera and not its game object
    // to match this tween.
    return Add(camera->engine(), camera, core);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                 Object* target) {
    if (!getter || !setter) {
        Log::Error("Tweens::To: a getter and a setter are needed");
        return {};
    }
    auto core = std::make_shared<TweenCore>();
    auto from = std::make_shared<float>();
    core->duration = duration;
    core->begin = [getter, from] { *from = getter(); };
    core->apply = [setter, from, end](float t, bool snap) { setter(Snap(*from + (end - *from) * t, snap)); };
    // With a null target the tween is tied to no object's lifetime, and Kill passes over it;
    // KillAll still stops it.
    return Add(Engine::Current(), target, core);
}

void Tweens::Complete(TweenCore& core) {
    if (core.killed) return;
    // A tween whose target is gone ends silently, without onComplete.
    if (core.hasTarget && !core.target) {
        core.killed = true;
        return;
    }
    // A tween finished before its first step still records its start value and raises onStart,
    // since apply reads that start value.
    if (!core.started) {
        core.started = true;
        if (core.begin) core.begin();
        if (core.onStart) core.onStart();
        // Either callback may have killed the tween or destroyed its target, so both are checked
        // again before apply touches the object.
        if (core.killed || (core.hasTarget && !core.target)) return;
    }
    core.apply(EvaluateEase(core.ease, 1.0f), core.snapping);
    // Marked before onComplete runs, so a callback that completes or kills the same tween finds it
    // already dead. Moving the callback out also makes it run at most once.
    core.killed = true;
    if (core.onComplete) {
        auto done = std::move(core.onComplete);
        done();
    }
}

int Tweens::Kill(const Object* target, bool complete) {
    int n = 0;
    // Works on a copy because onComplete may add tweens, and growing the list would invalidate the
    // iteration.
    std::vector<std::shared_ptr<TweenCore>> list = tweens_;
    for (auto& c : list)
        if (!c->killed && c->hasTarget && c->target.get() == target) {
            if (complete) Complete(*c);
            c->killed = true;
            ++n;
        }
    return n;
}

void Tweens::KillAll() {
    // Entries are only flagged, so calling this from a callback inside Advance leaves its index
    // valid.
    for (auto& c : tweens_) c->killed = true;
}

int Tweens::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return !c->killed; }));
}

void Tweens::Advance() {
    const Time::State& clock = engine_.time();
    // By index: callbacks may add tweens, which then run in this same pass.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Holds its own reference, since a callback that adds a tween may reallocate the list.
        std::shared_ptr<TweenCore> c = tweens_[i];
        if (c->killed) continue;
        if (c->hasTarget && !c->target) {
            c->killed = true;
            continue;
        }
        // No time is added in the creation frame: a tween made in frame 10 starts counting in
        // frame 11.
        if (clock.frameCount != c->createdFrame) c->elapsed += c->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
        if (c->elapsed + kTimeSlack < c->delay) continue;
        if (!c->started) {
            c->started = true;
            if (c->begin) c->begin();
            if (c->onStart) c->onStart();
            if (c->killed || (c->hasTarget && !c->target)) continue;
        }
        double run = c->elapsed - c->delay;
        // The slack lets a sum that falls just short of the duration finish in this frame. A zero
        // duration also ends here, so the division below never sees it.
        if (run + kTimeSlack >= c->duration) Complete(*c);
        else c->apply(EvaluateEase(c->ease, static_cast<float>(run / c->duration)), c->snapping);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return c->killed; }),
                  tweens_.end());
    // Asks again on every pass while tweens remain.
    if (!tweens_.empty()) engine_.KeepAwake();  // running or waiting out a delay
}

void Tweens::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animate) Advance();
}

void Tweens::OnShutdown() {
    KillAll();
    tweens_.clear();
}

}  // namespace eng
