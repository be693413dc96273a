/*
 * Moves, rotates or scales an object from where it is at the start to its target, pass by pass.
 * Advance is the driver: it spends the frame's time on the delay, then on the pass, calls Begin
 * once to fix both end values, and writes through ApplyPass. Later passes reuse those values, so
 * loops do not drift.
 */
#include "platform/tween/ParamTweenComponent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {
namespace {

constexpr double kTimeSlack = 1e-6;  // accumulated frame times drift by ulps

// The angle equal to target (mod 360) that lies nearest to from: rotations take the short way.
float NearestAngle(float from, float target) {
    float d = std::fmod(target - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

}  // namespace

ParamTweenComponent::ParamTweenComponent(Kind kind) : kind_(kind) {
    type = kind == Kind::Move ? "move" : kind == Kind::Rotate ? "rotate" : "scale";
}

void ParamTweenComponent::SetTarget(const Vector3& to, bool x, bool y, bool z) {
    to_ = to;
    axis_[0] = x;
    axis_[1] = y;
    axis_[2] = z;
}

Vector3 ParamTweenComponent::Read() const {
    Transform& t = transform();
    switch (kind_) {
        case Kind::Move: return isLocal ? t.localPosition : t.position();
        case Kind::Rotate: return isLocal ? t.localEulerAngles() : t.eulerAngles();
        case Kind::Scale: return t.localScale;
    }
    return {};
}

void ParamTweenComponent::Write(const Vector3& v) {
    Transform& t = transform();
    switch (kind_) {
        case Kind::Move:
            if (isLocal) t.localPosition = v;
            else t.SetPosition(v);
            break;
        case Kind::Rotate:
            if (isLocal) t.SetLocalEulerAngles(v);
            else t.SetEulerAngles(v);
            break;
        case Kind::Scale: t.localScale = v; break;
    }
}

// Runs after the first delay, so changes made to the object while waiting are included in the
// start value. onStart comes last and may stop this tween.
void ParamTweenComponent::Begin() {
    begun_ = true;
    from_ = Read();
    end_ = {axis_[0] ? to_.x : from_.x, axis_[1] ? to_.y : from_.y, axis_[2] ? to_.z : from_.z};
    if (kind_ == Kind::Rotate)
        end_ = {NearestAngle(from_.x, end_.x), NearestAngle(from_.y, end_.y), NearestAngle(from_.z, end_.z)};
    if (onStart) onStart();
}

void ParamTweenComponent::ApplyPass(float u) {
    // A backward pass retraces the same curve: u = 0.25 evaluates it at 0.75.
    float e = EvaluateEase(easeType, forward_ ? u : 1 - u);
    Write(Vector3::Lerp(from_, end_, e));
}

void ParamTweenComponent::Stop() {
    if (stopped_) return;
    stopped_ = true;
    engine().Destroy(this);
}

void ParamTweenComponent::Advance(long long frame, double gameDelta, double realDelta) {
    if (stopped_) return;
    double carry = frame == createdFrame_ ? 0 : (ignoreTimeScale ? realDelta : gameDelta);
    bool passEnded = false;
    // onStart can destroy this component; the reference lets the check after Begin notice before
    // members are touched.
    Ref<ParamTweenComponent> self(this);
    for (;;) {
        if (phase_ == Phase::Waiting) {
            // The delay is waited out before every pass, not just the first.
            double need = (delay > 0 ? delay : 0) - waited_;
            if (carry + kTimeSlack < need) {
                waited_ += carry;
                return;
            }
            carry = need > 0 ? carry - need : carry;
            waited_ = 0;
            run_ = 0;
            phase_ = Phase::Running;
            if (!begun_) {
                Begin();
                if (!self || stopped_) return;
            }
        }
        run_ += carry;
        carry = 0;
        double length = time > 0 ? time : 0;
        // After one pass has ended in this call, the next is only drawn, even if it is full.
        // Without that, a looping tween of zero length would never leave the loop.
        if (run_ + kTimeSlack < length || passEnded) {
            ApplyPass(length > 0 ? static_cast<float>(std::min(run_ / length, 1.0)) : 1.0f);
            return;
        }
        ApplyPass(1.0f);
        passEnded = true;
        // Time beyond the end goes to the next pass: with time 1 and run_ at 1.2, the next starts
        // 0.2 in.
        carry = run_ - length;
        if (loopType == LoopType::None) {
            // Stopping first makes a Stop call from inside onComplete do nothing.
            Stop();
            if (onComplete) onComplete();
            return;
        }
        if (loopType == LoopType::PingPong) forward_ = !forward_;
        phase_ = Phase::Waiting;
        // A pass that ends right on the frame leaves its end value showing until the next one.
        if (carry <= kTimeSlack) return;
    }
}

}  // namespace eng
