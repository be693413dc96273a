// Tweens: the engine service that runs shortcut tweens (move, move x, local jump, punch
// scale, camera size, or any float through a getter and setter). It advances every tween in
// the Animate phase, after the routines and before LateUpdate.
//
// Timing: a tween created during frame N (or between frames N and N+1) counts time from
// frame N+1 on, in game time (real time after SetUpdate(true)). It starts (reads its start
// value, calls OnStart) in the first Animate phase in which its delay is over (frame N
// itself when there is no delay), and it completes (writes the end value, calls
// OnComplete once) in the first frame at or past delay + duration; so at steps of 1/60 s a
// 1 s tween completes in frame N+60. Tweens keep running while their object is inactive;
// a tween whose target is destroyed is dropped without callbacks. Several tweens may drive
// the same value at once: each writes in creation order, the last one wins.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

namespace eng {

class Camera;
class GameObject;

class Tweens : public EngineService {
public:
    explicit Tweens(Engine& engine);

    // World position to world, in duration seconds.
    static Tween DOMove(GameObject* go, const Vector3& world, float duration, bool snapping = false);
    // World x only; the current y and z are kept every frame.
    static Tween DOMoveX(GameObject* go, float x, float duration, bool snapping = false);
    // Local position to local.
    static Tween DOLocalMove(GameObject* go, const Vector3& local, float duration, bool snapping = false);
    // Local position to local along numJumps arcs of height jumpPower (y up); the ease
    // paces the whole flight, so the path stays a clean arc.
    static Tween DOLocalJump(GameObject* go, const Vector3& local, float jumpPower, int numJumps, float duration,
                             bool snapping = false);
    // Local scale kicked by punch and swinging back to where it was: vibrato swings over the
    // duration, each shrinking; elasticity (0..1) scales the swings past the start value.
    // Linear by default: the decay is part of the motion.
    static Tween DOPunchScale(GameObject* go, const Vector3& punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    // The camera's orthographicSize.
    static Tween DOOrthoSize(Camera* camera, float size, float duration);
    // Any float; the tween dies with target when one is given.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                    Object* target = nullptr);

    // Kills every tween of target (writing final values and completing them first when asked).
    int Kill(const Object* target, bool complete = false);
    void KillAll();
    int activeCount() const;  // tweens not yet finished or killed

    // Writes the final value of a running tween and completes it (starting it first if needed).
    static void Complete(TweenCore& core);

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    static Tween Add(Engine& engine, Object* target, std::shared_ptr<TweenCore> core);
    void Advance();

    Engine& engine_;                                 // owner
    std::vector<std::shared_ptr<TweenCore>> tweens_; // running, creation order
};

}  // namespace eng
