// Engine: owns the scene objects and runs one frame at a time, always in this order:
//   1. advance time (game delta = real delta x time scale; none while the application is
//      paused, so game-time waits and countdowns stand while real-time waits go on)
//   2. Input-phase services (pointer sampling)
//   3. Start of the components due to start (priority, then creation order; components
//      created during this step start in the same step)
//   4. Update of every started, enabled component on an active object (creation order)
//   5. routines and delayed calls whose waits are over, then Animate-phase services
//      (tweens, animators)
//   6. LateUpdate
//   7. Render-phase services (drawing)
//   8. destruction of what Destroy marked during the frame
//   9. EndOfFrame-phase services (scene activation)
// Services are engine-wide singletons of the platform modules (tweens, renderer, input...)
// created on first use; the core knows them only through the EngineService interface.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace eng {

enum class FramePhase { Input, Animate, Render, EndOfFrame };

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void OnPhase(FramePhase) {}
    // Called before objects are torn down when the engine shuts down.
    virtual void OnShutdown() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine running on this thread (the most recently created live one).
    static Engine& Current();
    static bool HasCurrent();

    // Objects.
    GameObject* CreateGameObject(const std::string& name, GameObject* parent = nullptr);
    // Destroy takes effect at the end of the frame; DestroyImmediate at once.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* go);
    // Destroys at once every object not marked to survive scene loads (not a held scene's).
    void DestroySceneObjects();
    int currentSceneHandle() const { return sceneHandle_; }
    void SetCurrentSceneHandle(int handle) { sceneHandle_ = handle; }

    // A scene composed ahead of its activation. Between BeginHeldScene and EndHeldScene new
    // objects belong to scene `handle`, which is held: its objects are not active in the
    // hierarchy (no Awake, OnEnable, Start, Update, drawing or input) whatever their own
    // flags, so the scene on screen runs on undisturbed. ReleaseHeldScene makes `handle` the
    // current scene and brings its objects to life: every component on an object now active
    // in the hierarchy awakes and enables in creation order, as if it had been added to a
    // live scene once the composition was complete; their starts come with the next frame.
    // DestroyHeldScene drops it unreleased (no lifecycle call reaches its objects).
    void BeginHeldScene(int handle);
    void EndHeldScene();
    void ReleaseHeldScene();
    void DestroyHeldScene();
    int heldSceneHandle() const { return heldScene_; }  // 0 when none is held

    // Lookup. Only objects active in the hierarchy unless includeInactive.
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> AllObjects(bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects() const;
    // Components of a type in creation order. The answer is kept per type until an object or
    // component is added or destroyed, or an object's activity or parent changes, so asking
    // every frame costs a copy, not a walk over every component.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = SearchType<T>(includeInactive);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* t : found) out.push_back(static_cast<T*>(t));
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = SearchType<T>(includeInactive);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    // Changes whenever what FindObjectsOfType answers may change (see above).
    unsigned long long hierarchyVersion() const { return hierarchyVersion_; }

    // One frame.
    void Step(double realDelta);

    // The backend reports the application going to the background (true) or back (false);
    // on a change every active, enabled component gets OnApplicationPause, and game time
    // stands still until the application is back. A repeated report changes nothing.
    void SendApplicationPause(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    Time::State& time() { return time_; }
    const Time::State& time() const { return time_; }
    RoutineScheduler& routines() { return *routines_; }

    // Services.
    template <class S>
    S& Service() {
        const std::size_t slot = TypeSlot<S>();
        if (slot < services_.size() && services_[slot]) return *static_cast<S*>(services_[slot].get());
        auto s = std::make_unique<S>(*this);  // may make the services it needs first
        S& ref = *s;
        if (services_.size() <= slot) services_.resize(slot + 1);
        services_[slot] = std::move(s);
        serviceOrder_.push_back(&ref);
        return ref;
    }
    template <class S>
    S* FindService() const {
        const std::size_t slot = TypeSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot].get()) : nullptr;
    }
    // Services get OnPhase for the phases they subscribe to, by ascending order value.
    void Subscribe(FramePhase phase, EngineService* service, int order = 0);

    bool InFrame() const { return inFrame_; }

    // Rest: whether the loop may wait for input before the next frame. Each frame starts
    // rested; a module with work that moves on by itself calls KeepAwake (a running tween,
    // a pointer held down, a picture that changed), one that only needs a frame at a known
    // time calls WakeIn. After Step, restAllowance() is the real time the loop may wait
    // for input before the next frame: 0 when something keeps it awake, otherwise the time
    // to the earliest wake-up, capped at kRestHeartbeat so that what counts down in a
    // component's Update is never shown more than that late.
    static constexpr double kRestHeartbeat = 0.1;
    void KeepAwake() { awake_ = true; }
    void WakeIn(double realSeconds) { if (realSeconds < wakeIn_) wakeIn_ = realSeconds; }
    double restAllowance() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component* c);
    void AwakeAndEnable(Component* c);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void DeliverEnable(Component* c);
    void DeliverDisable(Component* c);
    void QueueStart(Component* c);
    void RunStarts();
    void RunPhase(FramePhase phase);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FlushDestroyed();
    void CompactUpdateList();

    // A small number of its own for every type asked about (services, type searches), the
    // same in every engine of the process: an index instead of a lookup by type name.
    static std::size_t NextTypeSlot();
    template <class T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    // The components of type T (as T*) that FindObjectsOfType answers, made anew when the
    // hierarchy version moved on since they were gathered.
    struct TypeSearch {
        unsigned long long version = 0;  // hierarchyVersion_ when gathered (0: never)
        std::vector<void*> found;        // T* in creation order
    };
    template <class T>
    const std::vector<void*>& SearchType(bool includeInactive) const {
        const std::size_t index = TypeSlot<T>() * 2 + (includeInactive ? 1 : 0);
        if (typeSearches_.size() <= index) typeSearches_.resize(index + 1);
        TypeSearch& search = typeSearches_[index];
        if (search.version != hierarchyVersion_) {
            search.found.clear();
            for (Component* c : updateList_)
                if (c && !c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
                    if (auto* t = dynamic_cast<T*>(c)) search.found.push_back(t);
            search.version = hierarchyVersion_;
        }
        return search.found;
    }
    // Something FindObjectsOfType depends on changed.
    void HierarchyChanged() { ++hierarchyVersion_; }

    struct StartKey {
        int priority;
        long long seq;
        bool operator<(const StartKey& o) const { return priority != o.priority ? priority < o.priority : seq < o.seq; }
    };

    Time::State time_;                                    // clocks
    std::unique_ptr<RoutineScheduler> routines_;          // routines and delayed calls
    std::list<std::unique_ptr<GameObject>> objects_;      // every object, creation order
    std::unordered_map<const GameObject*, std::list<std::unique_ptr<GameObject>>::iterator> objectIndex_;
    std::vector<Component*> updateList_;                  // every component, creation order (null = gone)
    std::map<StartKey, Component*> startQueue_;           // components due to start
    std::vector<Ref<GameObject>> destroyObjects_;         // marked by Destroy this frame
    std::vector<Ref<Component>> destroyComponents_;       // marked by Destroy this frame
    std::vector<std::unique_ptr<EngineService>> services_;  // by type slot (null: not made)
    std::vector<EngineService*> serviceOrder_;            // creation order, for shutdown
    std::map<FramePhase, std::vector<std::pair<int, EngineService*>>> phases_;
    long long nextSeq_ = 1;                               // creation order counter
    unsigned long long hierarchyVersion_ = 1;             // see hierarchyVersion()
    mutable std::vector<TypeSearch> typeSearches_;        // by type slot x 2 (+1: inactive included)
    int sceneHandle_ = 1;                                 // scene load new objects belong to
    int heldScene_ = 0;                                   // scene composed ahead, not yet alive (0: none)
    int sceneHandleBeforeHeld_ = 0;                       // current scene while composing the held one
    bool inFrame_ = false;                                // inside Step
    bool awake_ = true;                                   // this frame asked for the next at once
    double wakeIn_ = 0;                                   // real seconds to the earliest wake-up asked for
    bool applicationPaused_ = false;                      // in the background: game time stands
    bool updateListDirty_ = false;                        // has null slots to compact
    Engine* previous_ = nullptr;                          // engine current before this one
};

}  // namespace eng
