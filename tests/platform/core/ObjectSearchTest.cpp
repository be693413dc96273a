// Searches by type kept between frames: after every kind of change to the objects the kept
// answer of FindObjectsOfType must be what a walk over every object gives, and services are
// found by type in each engine on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

class Marker : public Component {};
class OtherMarker : public Component {};

// What a search must answer, worked out without it: every marker on an object active in the
// hierarchy (or on any object), in the order the engine made the markers.
std::vector<Marker*> Walk(const Engine& engine, bool includeInactive) {
    std::vector<Marker*> out;
    for (GameObject* go : engine.AllObjects(true))
        if (includeInactive || go->activeInHierarchy())
            for (Marker* m : go->GetComponents<Marker>()) out.push_back(m);
    return out;
}

// A small scene: two roots, one with a child and a grandchild, markers on most of them.
struct Scene {
    Engine engine;
    GameObject* rootA = engine.CreateGameObject("a");
    GameObject* child = engine.CreateGameObject("child", rootA);
    GameObject* grandchild = engine.CreateGameObject("grandchild", child);
    GameObject* rootB = engine.CreateGameObject("b");
    Scene() {
        for (GameObject* go : {rootA, child, grandchild, rootB}) go->AddComponent<Marker>();
        rootB->AddComponent<OtherMarker>();
    }
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
};

class SearchAfterChange : public ::testing::TestWithParam<Change> {};

TEST_P(SearchAfterChange, AnswersWhatAWalkOverEveryObjectGives) {
    Scene s;
    auto same = [&](const char* when) {
        for (bool inactive : {false, true}) {
            std::vector<Marker*> kept = s.engine.FindObjectsOfType<Marker>(inactive);
            std::vector<Marker*> walked = Walk(s.engine, inactive);
            std::sort(kept.begin(), kept.end());
            std::sort(walked.begin(), walked.end());
            EXPECT_EQ(kept, walked) << when << (inactive ? ", inactive included" : "");
            Marker* first = s.engine.FindObjectOfType<Marker>(inactive);
            std::vector<Marker*> ordered = s.engine.FindObjectsOfType<Marker>(inactive);
            EXPECT_EQ(first, ordered.empty() ? nullptr : ordered.front()) << when;
        }
    };
    same("before");  // the answer is now kept
    GetParam().apply(s);
    same("after the change");
    s.engine.Step(1.0 / 60);  // deferred destruction lands at the frame's end
    same("after a frame");
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, SearchAfterChange,
    ::testing::Values(
        Change{"MarkerAdded", [](Scene& s) { s.rootB->AddComponent<Marker>(); }},
        Change{"ObjectWithMarkerMade", [](Scene& s) { s.engine.CreateGameObject("new", s.child)->AddComponent<Marker>(); }},
        Change{"MarkerDestroyedAtOnce", [](Scene& s) { s.engine.DestroyImmediate(s.child->GetComponent<Marker>()); }},
        Change{"MarkerDestroyedAtFrameEnd", [](Scene& s) { s.engine.Destroy(s.rootA->GetComponent<Marker>()); }},
        Change{"SubtreeDestroyed", [](Scene& s) { s.engine.DestroyImmediate(s.child); }},
        Change{"ParentDeactivated", [](Scene& s) { s.rootA->SetActive(false); }},
        Change{"DeactivatedUnderAnInactiveParent",
               [](Scene& s) {
                   s.rootA->SetActive(false);
                   (void)s.engine.FindObjectsOfType<Marker>();
                   s.child->SetActive(false);
                   (void)s.engine.FindObjectsOfType<Marker>();
                   s.rootA->SetActive(true);
               }},
        Change{"ReparentedUnderAnInactiveObject",
               [](Scene& s) {
                   s.rootB->SetActive(false);
                   (void)s.engine.FindObjectsOfType<Marker>();
                   s.child->transform().SetParent(s.rootB);
               }},
        Change{"ReparentedOutOfAnInactiveObject",
               [](Scene& s) {
                   s.rootA->SetActive(false);
                   (void)s.engine.FindObjectsOfType<Marker>();
                   s.grandchild->transform().SetParent(nullptr);
               }},
        Change{"SceneComposedAheadAndReleased",
               [](Scene& s) {
                   s.engine.BeginHeldScene(2);
                   s.engine.CreateGameObject("held")->AddComponent<Marker>();
                   s.engine.EndHeldScene();
                   (void)s.engine.FindObjectsOfType<Marker>();
                   s.engine.ReleaseHeldScene();
               }},
        Change{"SceneComposedAheadAndDropped",
               [](Scene& s) {
                   s.engine.BeginHeldScene(2);
                   s.engine.CreateGameObject("held")->AddComponent<Marker>();
                   s.engine.EndHeldScene();
                   (void)s.engine.FindObjectsOfType<Marker>(true);
                   s.engine.DestroyHeldScene();
               }},
        Change{"SceneObjectsTornDown", [](Scene& s) { s.engine.DestroySceneObjects(); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(ObjectSearch, AnswersInCreationOrderAndOnlyTheTypeAskedFor) {
    Scene s;
    std::vector<Marker*> inOrder;
    for (GameObject* go : {s.rootA, s.child, s.grandchild, s.rootB}) inOrder.push_back(go->GetComponent<Marker>());
    EXPECT_EQ(s.engine.FindObjectsOfType<Marker>(), inOrder);
    EXPECT_EQ(s.engine.FindObjectsOfType<OtherMarker>(),
              std::vector<OtherMarker*>{s.rootB->GetComponent<OtherMarker>()});
    // A marker made later on an earlier object still comes last.
    Marker* late = s.rootA->AddComponent<Marker>();
    inOrder.push_back(late);
    EXPECT_EQ(s.engine.FindObjectsOfType<Marker>(), inOrder);
}

class Counter : public EngineService {
public:
    explicit Counter(Engine&) {}
    int value = 0;
};

TEST(ObjectSearch, EachEngineHasItsOwnServicesFoundByType) {
    Engine first;
    EXPECT_EQ(first.FindService<Counter>(), nullptr);
    first.Service<Counter>().value = 7;
    EXPECT_EQ(first.FindService<Counter>(), &first.Service<Counter>());
    {
        Engine second;
        EXPECT_EQ(second.FindService<Counter>(), nullptr);  // not the first engine's
        second.Service<Counter>().value = 3;
        EXPECT_EQ(second.Service<Counter>().value, 3);
    }
    Engine third;
    EXPECT_EQ(third.FindService<Counter>(), nullptr);  // the second engine's went with it
    EXPECT_EQ(first.Service<Counter>().value, 7);
}

}  // namespace
