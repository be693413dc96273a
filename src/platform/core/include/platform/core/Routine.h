// Timed routines: C++20 coroutines started by a component.
//
//   Routine Blink(GameObject* go) {
//       co_await WaitForSeconds(0.5f);          // game time (stops while time scale is 0)
//       co_await WaitForSecondsRealtime(0.2f);  // real time
//       co_await NextFrame();                   // one frame
//       co_await Sub(Other());                  // runs another routine to its end
//   }
//
// A routine runs synchronously up to its first wait. A wait ends on the first frame whose
// clock has reached its end time, and never in the frame it was started in. When the owning
// component's object is disabled or destroyed, the scheduler drops the routine's pending
// waits and destroys its frames, so nothing resumes afterwards.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Coroutine.h"

namespace eng {

class Component;
class Engine;

using RoutineId = std::uint64_t;  // 0 = none

class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;                   // set when started
        Engine* engine = nullptr;                     // scheduler's engine; outlives the owner
        RoutineId id = 0;                             // root id, shared by nested routines
        co::coroutine_handle<> continuation;          // the routine awaiting this one
        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : co::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    friend struct SubAwaiter;
    Handle h_;  // owned coroutine frame
};

// co_await Sub(SomeRoutine()) — runs the routine to completion inside the awaiting one.
struct SubAwaiter {
    Routine routine;  // owns the nested frame for as long as the parent awaits it
    bool await_ready() const noexcept { return !routine.h_ || routine.h_.done(); }
    co::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept {
        Routine::Handle child = routine.h_;
        child.promise().owner = parent.promise().owner;
        child.promise().engine = parent.promise().engine;
        child.promise().id = parent.promise().id;
        child.promise().continuation = parent;
        return child;
    }
    void await_resume() noexcept {}
};
inline SubAwaiter Sub(Routine r) { return SubAwaiter{std::move(r)}; }

enum class WaitKind { GameTime, RealTime, Frame, Until };

struct WaitAwaiter {
    WaitKind kind;                    // which clock the wait follows
    double seconds = 0;               // length of the wait
    std::function<bool()> predicate;  // for Until: resumes on the first frame it is true
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

// Owns every running routine and delayed call of one Engine and resumes them each frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    int RunningCount() const { return static_cast<int>(roots_.size()); }

    void Delay(Component* owner, std::function<void()> fn, double delay);
    void CancelDelays(const Component* owner);

    void Wait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred);
    void Tick();  // resumes the routines and calls whose waits are over

private:
    struct Root {
        RoutineId id;                   // handed out by Start
        Component* owner;               // the component that started it
        std::shared_ptr<const bool> ownerAlive;  // owner's liveness
        Routine::Handle handle;         // outermost frame
    };
    struct Pending {
        RoutineId id;                   // root it belongs to
        co::coroutine_handle<> handle;  // frame to resume
        WaitKind kind;
        double until;                   // clock value that ends the wait
        long long frame;                // frame the wait began in
        std::function<bool()> pred;     // for Until
    };
    struct DelayedCall {
        const Component* owner;
        std::shared_ptr<const bool> ownerAlive;
        double until;                   // game time to call at
        long long frame;                // frame it was asked in
        std::function<void()> fn;
    };
    void Resume(RoutineId id, co::coroutine_handle<> h);  // runs h, then cleans up a finished or stopped root
    void DestroyRoot(RoutineId id);
    void AskForWakeUps();  // tells the engine when the next wait ends (see Engine::KeepAwake)


    Engine& engine_;
    std::vector<Root> roots_;
    std::vector<Pending> pending_;
    std::vector<DelayedCall> delays_;
    std::vector<RoutineId> running_;   // roots being resumed right now (innermost last)
    std::vector<RoutineId> killed_;    // roots stopped while running; destroyed when they suspend
    RoutineId nextId_ = 1;
};

}  // namespace eng
