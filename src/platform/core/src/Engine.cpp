/*
 * Holds the game objects and services and drives them frame by frame. A component enters through
 * Register and AwakeAndEnable, gets its Start from the queue that RunStarts empties, and leaves
 * through DestroyComponentNow. Step fixes the order of phases, updates and routines, and frees at
 * its end what Destroy queued during the frame. Because hooks can create or destroy objects, the
 * activation loops walk Ref snapshots and the update loops walk slots that may be null.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>

#include "platform/core/BackgroundWriter.h"
#include "platform/core/Log.h"

namespace eng {
namespace {
// One per thread. An engine built while another is current remembers it in previous_ and puts it
// back on destruction.
thread_local Engine* current = nullptr;
}

Engine::Engine() : routines_(std::make_unique<RoutineScheduler>(*this)), previous_(current) { current = this; }

Engine::~Engine() {
    // Services hear OnShutdown while the objects and all services still exist. The objects go
    // next, because DestroyComponentNow needs routines_ and their hooks may still use services.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) (*it)->OnShutdown();
    // Tear down every object (components get OnDisable/OnDestroy), then the services.
    std::vector<GameObject*> roots = RootObjects();
    for (GameObject* r : roots) DestroyObjectNow(r);
    routines_.reset();
    phases_.clear();
    // Freed from the back one at a time, so a service's destructor can still use those that come
    // before it in serviceOrder_.
    while (!serviceOrder_.empty()) {
        EngineService* s = serviceOrder_.back();
        serviceOrder_.pop_back();
        for (auto& slot : services_)
            if (slot.get() == s) {
                slot.reset();
                break;
            }
    }
    if (current == this) current = previous_;
}

Engine& Engine::Current() {
    if (!current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// Each call takes a new number, shared by all engines in the process; the atomic counter keeps
// numbers distinct across threads.
std::size_t Engine::NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

GameObject* Engine::CreateGameObject(const std::string& name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(this, name);
    GameObject* raw = go.get();
    raw->sceneHandle_ = sceneHandle_;
    objects_.push_back(std::move(go));
    // The stored iterator lets DestroyObjectNow erase without a search. It needs a container whose
    // iterators survive other insertions and erasures, as a list's do.
    objectIndex_[raw] = std::prev(objects_.end());
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->transform_.children_.push_back(raw);
        raw->persistent_ = parent->persistent_;
    }
    return raw;
}

// creationSeq_ breaks ties in the start order; updateSlot_ lets DestroyComponentNow find the list
// entry directly.
void Engine::Register(Component* c) {
    c->creationSeq_ = nextSeq_++;
    c->updateSlot_ = updateList_.size();
    updateList_.push_back(c);
    HierarchyChanged();
}

void Engine::AwakeAndEnable(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        // Set before the hook, so a nested call cannot awake the component twice.
        c->awoken_ = true;
        // The token is shared and outlives c, so it can be read after Awake when c itself may
        // already be freed.
        std::shared_ptr<const bool> alive = c->LifeToken();
        c->Awake();
        if (!*alive) return;  // Awake destroyed its own object at once (a duplicate singleton)
    }
    // Awake may also have deactivated the object or cleared enabled_, so both are read again here.
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
    if (c->enabled_) DeliverEnable(c);
}

void Engine::DeliverEnable(Component* c) {
    if (c->enableDelivered_) return;
    // The flag changes before the hook runs, here and in DeliverDisable, so nested calls cannot
    // repeat a hook and each OnDisable follows an OnEnable.
    c->enableDelivered_ = true;
    c->OnEnable();
    QueueStart(c);
}

void Engine::DeliverDisable(Component* c) {
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    c->OnDisable();
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_ || c->destroyed_) return;
    c->startQueued_ = true;
    // RunStarts takes the first key: priority decides and creation order breaks ties.
    // StartPriority() must not change while queued, because DestroyComponentNow rebuilds the key
    // to erase the entry.
    startQueue_[{c->StartPriority(), c->creationSeq_}] = c;
}

void Engine::ActivateTree(GameObject* go) {
    // Per object: each component awakes and enables in order; then the active children.
    // Refs, because an Awake may destroy its object (or another) at once.
    std::shared_ptr<const bool> alive = go->LifeToken();
    std::vector<Ref<Component>> comps;
    for (Component* c : go->Components()) comps.emplace_back(c);
    for (const Ref<Component>& c : comps) {
        if (!*alive || !go->activeInHierarchy()) return;  // a hook destroyed or deactivated it again
        if (c) AwakeAndEnable(c.get());
    }
    if (!*alive) return;
    std::vector<Ref<GameObject>> children;
    for (GameObject* child : go->transform_.children_) children.emplace_back(child);
    for (const Ref<GameObject>& child : children)
        if (child && child->activeSelf_ && !child->destroyed_ && child->activeInHierarchy()) ActivateTree(child.get());
}

void Engine::SendApplicationPause(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    // A snapshot, since a handler may add components and so reallocate updateList_. Each entry is
    // tested again before its call, because an earlier handler may have disabled or destroyed it.
    std::vector<Ref<Component>> comps;
    for (Component* c : updateList_)
        if (c && c->isActiveAndEnabled()) comps.emplace_back(c);
    for (const Ref<Component>& c : comps)
        if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    // A paused application may be ended without another word: what is on its way to the
    // disk (the handlers' saves too) gets there now.
    if (paused) BackgroundWriter::Flush();
}

// Children switched off on their own are skipped: their subtree was already inactive and got its
// OnDisable earlier.
void Engine::DeactivateTree(GameObject* go) {
    std::vector<Component*> comps = go->Components();
    for (Component* c : comps) {
        // Deactivation ends coroutines but leaves delayed calls; those are cancelled by
        // CancelInvoke or DestroyComponentNow.
        routines_->StopAll(c);
        if (c->enableDelivered_) DeliverDisable(c);
    }
    std::vector<GameObject*> children = go->transform_.children_;
    for (GameObject* child : children)
        if (child->activeSelf_) DeactivateTree(child);
}

void Engine::Destroy(GameObject* go) {
    if (!go || go->destroyed_) return;
    if (!inFrame_) {
        DestroyObjectNow(go);
        return;
    }
    // Queued as a Ref, since DestroyImmediate may free the object before the flush. Queuing it
    // twice does no harm, because FlushDestroyed checks the Ref and destroyed_.
    destroyObjects_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (!inFrame_) {
        DestroyComponentNow(c);
        return;
    }
    destroyComponents_.emplace_back(c);
}

// Ignores inFrame_, so the object is freed even in the middle of a frame and the caller's pointer
// is dead on return.
void Engine::DestroyImmediate(GameObject* go) {
    if (go && !go->destroyed_) DestroyObjectNow(go);
}

void Engine::DestroyImmediate(Component* c) {
    if (c && !c->destroyed_) DestroyComponentNow(c);
}

void Engine::DestroyComponentNow(Component* c) {
    // Raised before any hook, so a Destroy call from OnDisable or OnDestroy returns early instead
    // of entering here again.
    c->destroyed_ = true;
    HierarchyChanged();
    routines_->StopAll(c);
    routines_->CancelDelays(c);
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    if (c->startQueued_) {
        startQueue_.erase({c->StartPriority(), c->creationSeq_});
        c->startQueued_ = false;
    }
    // Nulled rather than erased, which would shift the entries under a running update loop and
    // make other updateSlot_ values wrong. CompactUpdateList closes the gap later.
    updateList_[c->updateSlot_] = nullptr;
    updateListDirty_ = true;
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Taken out of the list before it is erased, so the destructor runs when components_
            // no longer holds the entry.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            break;  // owned is freed here
        }
}

void Engine::DestroyObjectNow(GameObject* go) {
    if (go->destroyed_) return;
    bool wasActive = go->activeInHierarchy();
    go->destroyed_ = true;
    HierarchyChanged();
    // The whole subtree gets OnDisable while its objects all still exist; only then are children,
    // and after them this object's own components, destroyed.
    if (wasActive) DeactivateTree(go);
    // A copy, because each destroyed child removes itself from its parent's children_.
    std::vector<GameObject*> children = go->transform_.children_;
    for (GameObject* child : children) DestroyObjectNow(child);
    while (!go->components_.empty()) DestroyComponentNow(go->components_.back().get());
    if (GameObject* p = go->transform_.parent_) {
        auto& sib = p->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
    }
    auto it = objectIndex_.find(go);
    if (it != objectIndex_.end()) {
        auto listIt = it->second;
        objectIndex_.erase(it);
        objects_.erase(listIt);  // frees the object
    }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Like the engines we imitate, this applies to the root of the object's tree.
    GameObject* root = go;
    while (root->transform_.parent_) root = root->transform_.parent_;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->persistent_ = true;
        for (GameObject* c : g->transform_.children_) stack.push_back(c);
    }
}

// Only roots are tested, as their children go with them. Objects of a held scene are spared, since
// they belong to the scene still to come.
void Engine::DestroySceneObjects() {
    std::vector<GameObject*> roots;
    for (GameObject* r : RootObjects())
        if (!r->persistent_ && (!heldScene_ || r->sceneHandle_ != heldScene_)) roots.push_back(r);
    // Destroying one root may run a hook that frees another, so the address is looked up before it
    // is used.
    for (GameObject* r : roots)
        if (objectIndex_.count(r)) DestroyObjectNow(r);
}

// Objects created from here on carry the held handle and count as inactive, so Attach does not
// awake their components. With scene 3 current and 4 held, this sets both handles to 4;
// EndHeldScene puts sceneHandle_ back to 3, and ReleaseHeldScene makes it 4 for good. The handle
// must not be 0, which means no held scene.
void Engine::BeginHeldScene(int handle) {
    heldScene_ = handle;
    HierarchyChanged();
    sceneHandleBeforeHeld_ = sceneHandle_;
    sceneHandle_ = handle;
}

void Engine::EndHeldScene() {
    if (heldScene_ && sceneHandle_ == heldScene_) sceneHandle_ = sceneHandleBeforeHeld_;
}

void Engine::ReleaseHeldScene() {
    if (!heldScene_) return;
    const int handle = heldScene_;
    // Cleared before the awakes, because activeInHierarchy is false for these objects as long as
    // heldScene_ names them.
    heldScene_ = 0;
    HierarchyChanged();
    sceneHandle_ = handle;
    // A snapshot: an Awake may add, destroy or deactivate objects.
    std::vector<Ref<Component>> held;
    for (Component* c : updateList_)
        if (c && !c->destroyed_ && c->gameObject_->sceneHandle_ == handle) held.emplace_back(c);
    for (const Ref<Component>& c : held)
        if (c && !c->destroyed_ && c->gameObject_->activeInHierarchy()) AwakeAndEnable(c.get());
}

void Engine::DestroyHeldScene() {
    if (!heldScene_) return;
    // Restores the earlier handle first, so that objects created by destroy hooks do not join the
    // scene being removed. heldScene_ itself stays set until the end, which keeps the doomed
    // objects inactive.
    EndHeldScene();
    std::vector<GameObject*> roots;
    for (GameObject* r : RootObjects())
        if (r->sceneHandle_ == heldScene_) roots.push_back(r);
    for (GameObject* r : roots)
        if (objectIndex_.count(r)) DestroyObjectNow(r);
    heldScene_ = 0;
    HierarchyChanged();
}

// Inactive objects are not found; among equal names the one created first wins.
GameObject* Engine::Find(const std::string& name) const {
    for (const auto& g : objects_)
        if (!g->destroyed_ && g->name == name && g->activeInHierarchy()) return g.get();
    return nullptr;
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (!g->destroyed_ && (includeInactive || g->activeInHierarchy())) out.push_back(g.get());
    return out;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (!g->transform_.parent_) out.push_back(g.get());
    return out;
}

void Engine::Subscribe(FramePhase phase, EngineService* service, int order) {
    auto& list = phases_[phase];
    list.emplace_back(order, service);
    // A stable sort keeps services of equal order in the sequence they subscribed.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Engine::RunPhase(FramePhase phase) {
    auto it = phases_.find(phase);
    if (it == phases_.end()) return;
    // A copy, because a service may subscribe from OnPhase and change the list being walked.
    std::vector<std::pair<int, EngineService*>> list = it->second;
    for (auto& entry : list) entry.second->OnPhase(phase);
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        auto it = startQueue_.begin();
        Component* c = it->second;
        // Removed before Start runs, since the hook may change the queue. Whatever it queues is
        // started by this same loop, ahead of the frame's Update.
        startQueue_.erase(it);
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;  // re-queued on enable
        c->started_ = true;
        c->Start();
    }
}

void Engine::Step(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    inFrame_ = true;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = realDelta;
    time_.realtime += realDelta;
    // The cap comes before the scale: with maximumDeltaTime 0.1 and timeScale 2, a 0.5 s hitch
    // moves game time by 0.2 s while realtime gains the full 0.5. A pause stops game time only.
    double gameDelta = applicationPaused_ ? 0 : std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = gameDelta;
    time_.time += gameDelta;
    awake_ = false;
    wakeIn_ = kRestHeartbeat;

    RunPhase(FramePhase::Input);
    RunStarts();

    // The length is taken once, so components added during the loop wait, and indexes stay valid
    // if the list reallocates.
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy()) c->Update();
    }

    routines_->Tick();
    RunPhase(FramePhase::Animate);

    n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy())
            c->LateUpdate();
    }

    RunPhase(FramePhase::Render);
    // inFrame_ is still set, so a Destroy from a destroy hook is queued and picked up by the flush
    // loop. EndOfFrame runs after it is cleared, so a Destroy from there acts at once.
    FlushDestroyed();
    inFrame_ = false;
    RunPhase(FramePhase::EndOfFrame);
    if (updateListDirty_) CompactUpdateList();
}

// Zero means the next frame is wanted now. Otherwise the wait is wakeIn_, never longer than
// kRestHeartbeat.
double Engine::restAllowance() const {
    if (awake_ || wakeIn_ <= 0) return 0;
    return std::min(wakeIn_, kRestHeartbeat);
}

void Engine::FlushDestroyed() {
    // Destroy handlers may destroy more; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Swapped out, so handlers append to an empty queue and not to the one being walked.
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& r : comps)
            if (Component* c = r.get(); c && !c->destroyed_) DestroyComponentNow(c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& r : objs)
            if (GameObject* g = r.get(); g && !g->destroyed_) DestroyObjectNow(g);
    }
}

// Moves live entries down in order and renews their slots: [A, null, C] becomes [A, C] and C's
// slot goes from 2 to 1. It must not run while a loop is walking the list.
void Engine::CompactUpdateList() {
    size_t w = 0;
    for (size_t r = 0; r < updateList_.size(); ++r) {
        if (!updateList_[r]) continue;
        updateList_[w] = updateList_[r];
        updateList_[w]->updateSlot_ = w;
        ++w;
    }
    updateList_.resize(w);
    updateListDirty_ = false;
}

}  // namespace eng
