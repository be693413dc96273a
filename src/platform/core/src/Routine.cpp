#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace eng {
namespace {
// A wait counts as over when its clock is within this of the end time, so that
// a fixed step of 1/60 s adds up to exactly one second after sixty frames.
constexpr double kEpsilon = 1e-9;
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) {
    // Not through the owner: a routine may have destroyed its own component before this wait.
    h.promise().engine->routines().Wait(h, kind, seconds, std::move(predicate));
}

RoutineScheduler::~RoutineScheduler() {
    pending_.clear();
    for (Root& r : roots_)
        if (r.handle) r.handle.destroy();
    roots_.clear();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid() || !owner) return 0;
    // An inactive object runs no routines.
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) return 0;
    Routine::Handle h = routine.Release();
    RoutineId id = nextId_++;
    h.promise().owner = owner;
    h.promise().engine = &engine_;
    h.promise().id = id;
    roots_.push_back({id, owner, owner->LifeToken(), h});
    Resume(id, h);
    return id;
}

void RoutineScheduler::Resume(RoutineId id, co::coroutine_handle<> h) {
    running_.push_back(id);
    h.resume();
    running_.pop_back();
    auto k = std::find(killed_.begin(), killed_.end(), id);
    if (k != killed_.end()) {
        killed_.erase(k);
        DestroyRoot(id);
        return;
    }
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const Root& r) { return r.id == id; });
    if (it != roots_.end() && it->handle.done()) DestroyRoot(id);
}

void RoutineScheduler::DestroyRoot(RoutineId id) {
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; }),
                   pending_.end());
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const Root& r) { return r.id == id; });
    if (it == roots_.end()) return;
    Routine::Handle h = it->handle;
    roots_.erase(it);
    h.destroy();  // also destroys nested frames the root owns
}

void RoutineScheduler::Stop(RoutineId id) {
    if (id == 0) return;
    if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
        // Cannot destroy a frame that is executing: drop its waits now, destroy it when it suspends.
        if (std::find(killed_.begin(), killed_.end(), id) == killed_.end()) killed_.push_back(id);
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; }),
                       pending_.end());
        return;
    }
    DestroyRoot(id);
}

void RoutineScheduler::StopAll(const Component* owner) {
    std::vector<RoutineId> ids;
    for (const Root& r : roots_)
        if (r.owner == owner) ids.push_back(r.id);
    for (RoutineId id : ids) Stop(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (std::find(killed_.begin(), killed_.end(), id) != killed_.end()) return false;
    return std::any_of(roots_.begin(), roots_.end(), [&](const Root& r) { return r.id == id; });
}

void RoutineScheduler::Wait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred) {
    RoutineId id = h.promise().id;
    const Time::State& t = engine_.time();
    double until = 0;
    if (kind == WaitKind::GameTime) until = t.time + seconds;
    if (kind == WaitKind::RealTime) until = t.realtime + seconds;
    // A wait registered after being stopped (still running) is dropped at once.
    if (std::find(killed_.begin(), killed_.end(), id) != killed_.end()) return;
    pending_.push_back({id, h, kind, until, t.frameCount, std::move(pred)});
}

void RoutineScheduler::Delay(Component* owner, std::function<void()> fn, double delay) {
    const Time::State& t = engine_.time();
    delays_.push_back({owner, owner->LifeToken(), t.time + delay, t.frameCount, std::move(fn)});
}

void RoutineScheduler::CancelDelays(const Component* owner) {
    delays_.erase(std::remove_if(delays_.begin(), delays_.end(), [&](const DelayedCall& d) { return d.owner == owner; }),
                  delays_.end());
}

void RoutineScheduler::Tick() {
    const Time::State& t = engine_.time();
    // Resume in the order the waits were registered; waits added during this tick wait for the next frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        bool over = false;
        if (it->frame < t.frameCount) {
            switch (it->kind) {
                case WaitKind::GameTime: over = t.time + kEpsilon >= it->until; break;
                case WaitKind::RealTime: over = t.realtime + kEpsilon >= it->until; break;
                case WaitKind::Frame: over = true; break;
                case WaitKind::Until: over = !it->pred || it->pred(); break;
            }
        }
        if (over) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        // Skip routines stopped by an earlier resume in this same tick.
        if (!std::any_of(roots_.begin(), roots_.end(), [&](const Root& r) { return r.id == p.id; })) continue;
        Resume(p.id, p.handle);
    }

    std::vector<DelayedCall> calls;
    for (auto it = delays_.begin(); it != delays_.end();) {
        if (!*it->ownerAlive) {
            it = delays_.erase(it);
        } else if (it->frame < t.frameCount && t.time + kEpsilon >= it->until) {
            calls.push_back(std::move(*it));
            it = delays_.erase(it);
        } else {
            ++it;
        }
    }
    for (DelayedCall& c : calls)
        if (*c.ownerAlive) c.fn();
    AskForWakeUps();
}

void RoutineScheduler::AskForWakeUps() {
    const Time::State& t = engine_.time();
    // Game seconds last longer in real time at a slow time scale, and never end at zero.
    auto inGameTime = [&](double until) {
        if (t.timeScale > 0) engine_.WakeIn((until - t.time) / t.timeScale);
    };
    for (const Pending& p : pending_) {
        switch (p.kind) {
            case WaitKind::GameTime: inGameTime(p.until); break;
            case WaitKind::RealTime: engine_.WakeIn(p.until - t.realtime); break;
            case WaitKind::Frame:
            case WaitKind::Until: engine_.KeepAwake(); break;  // looked at every frame
        }
    }
    for (const DelayedCall& c : delays_) inGameTime(c.until);
}

}  // namespace eng
