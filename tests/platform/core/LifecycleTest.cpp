// Lifecycle order of components: creation while inactive, enable before start, start
// priority, destroy during a frame, and handles that read empty after destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

// Each test builds a small scene in a fresh engine, drives it with Step or direct calls, and
// compares what happened with the exact order expected. Probe components write one "tag.Callback"
// line per callback through this shared pointer, which the fixture aims at its own log for the
// length of a test body. Spawner and Killer change the scene from inside a frame, so additions and
// destructions made halfway through an update pass can be checked too. The last tests read the
// hierarchy, transforms and lookups directly instead of the log.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string tag, int priority = 0) : tag_(std::move(tag)), priority_(priority) {}
    int StartPriority() const override { return priority_; }
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        // The journal is null outside a test body, so a callback that arrives then is dropped
        // instead of written through a dead pointer.
        if (journal) journal->push_back(tag_ + "." + what);
    }
    std::string tag_;
    int priority_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // The fixture's members are destroyed after TearDown, so callbacks fired while the engine is
    // torn down find no journal and leave the log alone.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(LifecycleTest, ActiveCreationAwakesAndEnablesAtOnceAndStartsNextFrame) {
    GameObject* go = engine.CreateGameObject("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveCreationGetsNothingUntilActivated) {
    GameObject* go = engine.CreateGameObject("a");
    // The object has to be inactive before the component is added; on an active one Awake and
    // OnEnable would run inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Toggling before the first frame repeats OnEnable but not Awake, and the pending Start still
    // runs just once.
    go->SetActive(false);
    go->SetActive(true);
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                             "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWaitsForParent) {
    GameObject* parent = engine.CreateGameObject("p");
    parent->SetActive(false);
    GameObject* child = engine.CreateGameObject("c", parent);
    child->AddComponent<Probe>("c");
    // The child's own flag stays true while its state in the hierarchy follows the parent, which
    // is why activating the parent alone is enough to wake it.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, StartsFollowPriorityThenCreationOrder) {
    GameObject* go = engine.CreateGameObject("a");
    // The highest priority value is added first, so creation order alone would give the wrong
    // answer; the two probes at -5 tie and fall back to creation order.
    go->AddComponent<Probe>("late", 10);
    go->AddComponent<Probe>("first", -5);
    go->AddComponent<Probe>("second", -5);
    log.clear();
    engine.Step(1.0 / 60);
    std::vector<std::string> starts;
    for (auto& l : log)
        if (l.find(".Start") != std::string::npos) starts.push_back(l);
    EXPECT_EQ(starts, (std::vector<std::string>{"first.Start", "second.Start", "late.Start"}));
}

// Adds one Probe to its own object, either from Start or from its first Update, to show which pass
// of the frame picks the newcomer up.
class Spawner : public Component {
public:
    bool spawnInStart = false;
    Probe* spawned = nullptr;

protected:
    void Start() override {
        if (spawnInStart) spawned = gameObject()->AddComponent<Probe>("spawned");
    }
    void Update() override {
        // The check on spawned keeps later frames from adding another probe.
        if (!spawnInStart && !spawned) spawned = gameObject()->AddComponent<Probe>("spawned");
    }
};

TEST_F(LifecycleTest, ComponentCreatedDuringStartStartsSameFrameButDuringUpdateNextFrame) {
    GameObject* a = engine.CreateGameObject("a");
    auto* s1 = a->AddComponent<Spawner>();
    // Setting the flag after AddComponent is early enough, because Start does not run before the
    // next Step.
    s1->spawnInStart = true;
    engine.Step(1.0 / 60);
    ASSERT_NE(s1->spawned, nullptr);
    // A component added during the start pass is started in that same pass, so it also takes part
    // in the updates that follow.
    EXPECT_EQ(s1->spawned->updates, 1);

    GameObject* b = engine.CreateGameObject("b");
    auto* s2 = b->AddComponent<Spawner>();
    engine.Step(1.0 / 60);
    ASSERT_NE(s2->spawned, nullptr);
    // Here the start pass was already over when the probe was added, so its Start and first Update
    // wait for the next frame.
    EXPECT_EQ(s2->spawned->updates, 0);
    engine.Step(1.0 / 60);
    EXPECT_EQ(s2->spawned->updates, 1);
}

class Killer : public Component {
public:
    GameObject* victim = nullptr;
    bool immediate = false;

protected:
    void Update() override {
        if (!victim) return;
        if (immediate) engine().DestroyImmediate(victim);
        else engine().Destroy(victim);
        // Forgetting the victim makes this a single request; after an immediate destroy the
        // pointer would also dangle on the next Update.
        victim = nullptr;
    }
};

TEST_F(LifecycleTest, DestroyDuringFrameTakesEffectAtFrameEnd) {
    GameObject* killer = engine.CreateGameObject("k");
    auto* k = killer->AddComponent<Killer>();
    GameObject* victim = engine.CreateGameObject("v");
    GameObject* child = engine.CreateGameObject("vc", victim);
    child->AddComponent<Probe>("vc");
    // The handles are taken while the objects live, so that they can be tested afterwards without
    // touching the raw pointers.
    Ref<GameObject> ref = victim;
    Ref<GameObject> childRef = child;
    k->victim = victim;
    // Drops the Awake and OnEnable lines from setup, leaving just what the frame itself writes.
    log.clear();
    engine.Step(1.0 / 60);
    // The victim still got its updates this frame; it is gone after the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"vc.Start", "vc.Update", "vc.LateUpdate", "vc.OnDisable", "vc.OnDestroy"}));
    EXPECT_FALSE(ref);
    // The child was not named in the Destroy call; it goes because its parent does.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.Find("v"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateIsAtOnce) {
    GameObject* killer = engine.CreateGameObject("k");
    auto* k = killer->AddComponent<Killer>();
    k->immediate = true;
    GameObject* victim = engine.CreateGameObject("v");
    Ref<Probe> probe = victim->AddComponent<Probe>("v");
    k->victim = victim;
    engine.Step(1.0 / 60);  // the killer updates first (creation order) and destroys v at once
    EXPECT_FALSE(probe);
    // Nothing is written after OnDestroy, so the frame's LateUpdate pass skips the object as well.
    EXPECT_EQ(log.back(), "v.OnDestroy");
    EXPECT_EQ(std::count(log.begin(), log.end(), "v.Update"), 0);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    GameObject* go = engine.CreateGameObject("a");
    auto* p = go->AddComponent<Probe>("a");
    // OnDisable is written at once, and the step that follows adds nothing: a disabled component
    // gets neither Start nor Update.
    p->SetEnabled(false);
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    p->SetEnabled(true);
    engine.Step(1.0 / 60);
    EXPECT_EQ(log.back(), "a.LateUpdate");
    // One update after two frames, as the frame spent disabled does not count.
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, HierarchyLookupsAndSiblingOrder) {
    GameObject* root = engine.CreateGameObject("root");
    GameObject* a = engine.CreateGameObject("a", root);
    GameObject* b = engine.CreateGameObject("b", root);
    b->AddComponent<Probe>("b");
    EXPECT_EQ(root->transform().GetChild(0), a);
    // Moving a behind b swaps their indices, so child 0 is now b.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(0), b);
    EXPECT_EQ(root->transform().GetChild(1), a);
    EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
    // With b inactive its probe drops out of the default searches; passing true brings it back,
    // both below root and across the engine.
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(LifecycleTest, WorldTransformComposesThroughParents) {
    GameObject* parent = engine.CreateGameObject("p");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localRotation = Quaternion::Euler(0, 0, 90);
    GameObject* child = engine.CreateGameObject("c", parent);
    child->transform().localPosition = {1, 0, 0};
    // The child's offset is scaled, then rotated, then moved: (1, 0, 0) doubles to (2, 0, 0),
    // turns 90 degrees about z to (0, 2, 0), and the parent's position makes it (10, 2, 0).
    Vector3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // SetPosition takes a world position, so the parent's transform has to be undone: the world
    // origin corresponds to a local position of (0, 5, 0).
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-5);
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-5);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneTeardown) {
    GameObject* keep = engine.CreateGameObject("keep");
    // The child is not marked persistent itself; it survives because it hangs below an object that
    // is.
    engine.CreateGameObject("keepChild", keep);
    engine.DontDestroyOnLoad(keep);
    Ref<GameObject> gone = engine.CreateGameObject("gone");
    engine.DestroySceneObjects();
    EXPECT_FALSE(gone);
    EXPECT_NE(engine.Find("keep"), nullptr);
    EXPECT_NE(engine.Find("keepChild"), nullptr);
}

}  // namespace
