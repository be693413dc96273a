// Point queries and ray casts: the topmost collider among overlaps (sorting order, then
// draw order, against a brute-force answer), layer masks, colliders following rotated and
// scaled transforms, disabled and destroyed colliders, concave polygons, degenerate shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {

// Each test builds a small scene in its own engine, asks the physics service what lies at a point
// or along a ray, and compares the answer with a known one, mostly by object name. One helper
// places named boxes and the other turns a point query into a name, so tables of cases can hold
// plain strings. Moves and shape changes on existing colliders reach the queries through
// SyncTransforms or an engine step, so the tests run one of these before probing. Enabling, hiding
// and destroying are probed at once, with no step between.
class Physics2DTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in declaration order, so this must stay below engine, which it is
    // fetched from.
    Physics2D& physics = engine.Service<Physics2D>();

    // A box on a layer, with a SpriteRenderer of the given order unless none is wanted.
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size = {1, 1}, int layer = 0,
                    std::optional<int> sortingOrder = 0, GameObject* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->layer = layer;
        go->transform().localPosition = {pos.x, pos.y, 0};
        // The optional is tested for presence, not for its value: an order of 0 still adds a
        // renderer, and nullopt leaves the object without one.
        if (sortingOrder) go->AddComponent<SpriteRenderer>()->sortingOrder = *sortingOrder;
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    // Returns "-" when nothing is hit, so a miss can stand in the same column as a name; no object
    // here may be called that.
    std::string Top(Vector2 p, int mask = Physics2D::kAllLayers) {
        Collider2D* c = physics.OverlapPoint(p, mask);
        return c ? c->gameObject()->name : "-";
    }
};

TEST_F(Physics2DTest, TopmostOfOverlapsFollowsDrawOrder) {
    struct Case {
        const char* name;
        std::vector<std::optional<int>> orders;  // per object, in creation order; nullopt = no renderer
        std::string expected;
    };
    // Objects are named o0, o1 and so on by creation. In the third case both count as order 0 and
    // o1 came later, yet the drawn o0 wins; in the fourth the bare collider's 0 beats -1.
    const std::vector<Case> cases = {
        {"higher order wins over later", {{5}, {1}}, "o0"},
        {"equal order: later drawn wins", {{2}, {2}, {2}}, "o2"},
        {"no renderer lies under a drawn one at order 0", {{0}, std::nullopt}, "o0"},
        {"no renderer counts as order 0", {{-1}, std::nullopt}, "o1"},
        {"two without renderers: later collider", {std::nullopt, std::nullopt}, "o1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is shared by all cases of the loop, so boxes left from an earlier case would
        // still cover the probe point.
        engine.DestroySceneObjects();
        // Every box spans -1 to 1 on both axes, so the probe at (0.2, 0.3) lies in all of them and
        // order alone decides.
        for (size_t i = 0; i < c.orders.size(); ++i) Box("o" + std::to_string(i), {0, 0}, {2, 2}, 0, c.orders[i]);
        EXPECT_EQ(Top({0.2f, 0.3f}), c.expected);
    }
}

TEST_F(Physics2DTest, TopmostMatchesBruteForceAmongManyOverlaps) {
    // The fixed seed repeats the same scene and probes on each run with the same library, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> order(-3, 3);
    std::uniform_real_distribution<float> pos(-2, 2);
    std::vector<GameObject*> all;
    for (int i = 0; i < 300; ++i) {
        std::optional<int> o;
        // Boxes 0, 5, 10 and so on stay without a renderer, which mixes 60 bare colliders among
        // 240 drawn ones.
        if (i % 5) o = order(rng);
        // Centres fall in a 4 by 4 area at about 19 per unit square, so a probe near the middle
        // lies in some 42 boxes and ties in order are common.
        all.push_back(Box("b" + std::to_string(i), {pos(rng), pos(rng)}, {1.5f, 1.5f}, i % 3, o));
    }
    for (int probe = 0; probe < 200; ++probe) {
        Vector2 p{pos(rng), pos(rng)};
        // Even probes use 0b101, which admits layers 0 and 2 and leaves out the boxes with i % 3
        // == 1.
        int mask = probe % 2 ? Physics2D::kAllLayers : 0b101;
        Collider2D* expected = nullptr;
        for (GameObject* g : all) {
            auto* c = g->GetComponent<Collider2D>();
            if (!((mask >> g->layer) & 1) || !c->OverlapPoint(p)) continue;
            // Keeps the best collider so far, so one pass finds the topmost without sorting;
            // DrawnAbove has to break ties between equal orders for the answer to be unique.
            if (!expected || Physics2D::DrawnAbove(c, expected)) expected = c;
        }
        ASSERT_EQ(physics.OverlapPoint(p, mask), expected) << "at " << p.x << "," << p.y;
        auto every = physics.OverlapPointAll(p, mask);
        // The list query must agree with the single one: its first entry is the topmost collider,
        // and it is empty when nothing is hit.
        ASSERT_EQ(every.empty() ? nullptr : every.front(), expected);
    }
}

TEST_F(Physics2DTest, LayerMaskSelectsLayers) {
    Box("back", {0, 0}, {4, 4}, 8, 0);
    Box("front", {0, 0}, {2, 2}, 9, 5);
    // Layer 31 is the sign bit of a 32-bit mask, so this box catches mask tests that go wrong on
    // negative values.
    Box("high", {10, 0}, {2, 2}, 31, 0);
    struct Case {
        Vector2 p;
        int mask;
        const char* expected;
    };
    // The point (1.5, 0) lies inside "back", which reaches x = 2, but outside "front", which ends
    // at 1; with layer 9 alone the answer is a miss. The last case clears just bit 31 and so loses
    // "high".
    for (const Case& c : {Case{{0, 0}, Physics2D::kAllLayers, "front"}, Case{{0, 0}, 1 << 8, "back"},
                          Case{{0, 0}, 1 << 9, "front"}, Case{{0, 0}, 1 << 0, "-"}, Case{{0, 0}, 0, "-"},
                          Case{{1.5f, 0}, 1 << 9, "-"}, Case{{10, 0}, Physics2D::kAllLayers, "high"},
                          Case{{10, 0}, ~(1 << 31), "-"}}) {
        SCOPED_TRACE(std::to_string(c.mask));
        EXPECT_EQ(Top(c.p, c.mask), c.expected);
    }
}

TEST_F(Physics2DTest, ShapesFollowRotationScaleAndParents) {
    GameObject* rotated = Box("rotated", {5, 5}, {2, 0.5f});
    rotated->transform().SetLocalEulerAngles({0, 0, 90});  // now 0.5 wide, 2 tall
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().localPosition = {-5, 0, 0};
    parent->transform().localScale = {3, 1, 1};
    GameObject* scaled = Box("scaled", {0, 0}, {1, 1}, 0, 0, parent);  // 3 wide under the parent
    // The offset is scaled too: 0.5 * 3 = 1.5 from the parent's -5 gives -3.5, so the box spans x
    // from -5 to -2.
    scaled->GetComponent<BoxCollider2D>()->offset = {0.5f, 0};          // centre at x = -3.5
    GameObject* circle = engine.CreateGameObject("circle");
    circle->transform().localPosition = {0, -5, 0};
    circle->transform().localScale = {2, 0.5f, 1};
    auto* cc = circle->AddComponent<CircleCollider2D>();
    cc->radius = 1;  // radius 2 after the larger scale factor
    // Rotation, offset and radius were set after the colliders were added, so they are applied
    // before any probing.
    physics.SyncTransforms();

    struct Case {
        Vector2 p;
        const char* expected;
    };
    // Probes sit just inside and just outside each edge. For the circle, (0, -3.1) is 1.9 from the
    // centre and hits, which the y factor of 0.5 alone would not allow; (1.5, -3.5) is about 2.12
    // away and misses, though a square of the same extent would hold it.
    for (const Case& c : {Case{{5, 5.9f}, "rotated"}, Case{{5.2f, 5}, "rotated"}, Case{{5.9f, 5}, "-"},
                          Case{{5, 6.1f}, "-"}, Case{{-2.1f, 0}, "scaled"}, Case{{-4.9f, 0.4f}, "scaled"},
                          Case{{-1.9f, 0}, "-"}, Case{{-5.1f, 0}, "-"}, Case{{0, -3.1f}, "circle"},
                          Case{{1.9f, -5}, "circle"}, Case{{1.5f, -3.5f}, "-"}}) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(Top(c.p), c.expected);
    }
}

TEST_F(Physics2DTest, MovedCollidersAreFoundWhereTheyAre) {
    GameObject* go = Box("box", {0, 0});
    // Runs a frame with the box at the origin first, so the next step has to move a known collider
    // and not merely add one.
    engine.Step(1.0 / 60);
    go->transform().localPosition = {10, 0, 0};
    engine.Step(1.0 / 60);  // the frame's sync picks up the move
    EXPECT_EQ(Top({10, 0}), "box");
    // The old place must be given up as well; a stale entry would still answer here.
    EXPECT_EQ(Top({0, 0}), "-");

    // Changes of the shape fields count as well; SyncTransforms applies them at once.
    go->GetComponent<BoxCollider2D>()->size = {4, 1};
    physics.SyncTransforms();
    // At width 4 the box reaches x = 12; with the former width of 1 it ended at 10.5 and this
    // probe would miss.
    EXPECT_EQ(Top({11.8f, 0}), "box");

    // An object placed right after it was created is found in the same frame.
    GameObject* fresh = Box("fresh", {0, 0});
    fresh->transform().localPosition = {-20, 0, 0};
    // No step or SyncTransforms has run since the move, so a new collider must not be fixed at the
    // position it had when it was added.
    EXPECT_EQ(Top({-20, 0}), "fresh");
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersAreIgnored) {
    Box("under", {0, 0}, {4, 4}, 0, 0);
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* top = Box("top", {0, 0}, {2, 2}, 0, 1, parent);
    auto* col = top->GetComponent<BoxCollider2D>();

    col->SetEnabled(false);
    EXPECT_EQ(Top({0, 0}), "under");
    col->SetEnabled(true);
    EXPECT_EQ(Top({0, 0}), "top");
    top->SetActive(false);
    EXPECT_EQ(Top({0, 0}), "under");
    top->SetActive(true);
    // The child's own active flag stays on; an inactive parent alone must take its collider out.
    parent->SetActive(false);
    EXPECT_EQ(Top({0, 0}), "under");
    parent->SetActive(true);
    EXPECT_EQ(Top({0, 0}), "top");

    // A zero direction turns the ray cast into a point test, so this hits "top" at the origin.
    RaycastHit2D kept = physics.Raycast({0, 0}, {0, 0});
    ASSERT_TRUE(kept);
    engine.DestroyImmediate(top);
    EXPECT_EQ(Top({0, 0}), "under");
    EXPECT_FALSE(kept);  // a kept hit reads empty once its collider is gone
    EXPECT_EQ(kept.point, Vector2(0, 0));
    // "under" is the one collider left, as the parent object carries none.
    EXPECT_EQ(physics.colliderCount(), 1);

    // A collider created on an inactive object joins only when the object is shown.
    GameObject* hidden = engine.CreateGameObject("hidden");
    hidden->SetActive(false);
    // Order 9 would put this object above "under" at once, so the "under" answer below shows that
    // its collider has not joined yet.
    hidden->AddComponent<SpriteRenderer>()->sortingOrder = 9;
    hidden->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Top({0, 0}), "under");
    hidden->SetActive(true);
    EXPECT_EQ(Top({0, 0}), "hidden");
}

TEST_F(Physics2DTest, PolygonsConcaveAndEitherWinding) {
    // An L: the notch at the top right is outside.
    std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The first outline runs counter-clockwise; the same points backwards give the clockwise form,
    // which must answer alike.
    std::vector<Vector2> reversed(ell.rbegin(), ell.rend());
    for (const auto& outline : {ell, reversed}) {
        engine.DestroySceneObjects();
        GameObject* go = engine.CreateGameObject("ell");
        go->AddComponent<PolygonCollider2D>()->points = outline;
        physics.SyncTransforms();
        EXPECT_EQ(Top({0.5f, 1.5f}), "ell");
        EXPECT_EQ(Top({1.5f, 0.5f}), "ell");
        // This point is inside the bounding box, so a test of the bounds alone would wrongly
        // report a hit.
        EXPECT_EQ(Top({1.5f, 1.5f}), "-");
        EXPECT_EQ(Top({2.5f, 0.5f}), "-");
    }
    // A convex outline with a mirrored scale and an offset.
    engine.DestroySceneObjects();
    GameObject* tri = engine.CreateGameObject("tri");
    tri->transform().localScale = {-1, 1, 1};
    auto* pc = tri->AddComponent<PolygonCollider2D>();
    pc->points = {{0, 0}, {2, 0}, {0, 2}};
    // The offset applies before the mirrored scale: local x from 1 to 3 becomes -3 to -1 in the
    // world. Ignoring the mirror would make (1.5, 0.2) the hit.
    pc->offset = {1, 0};
    physics.SyncTransforms();
    EXPECT_EQ(Top({-1.5f, 0.2f}), "tri");
    EXPECT_EQ(Top({1.5f, 0.2f}), "-");
}

TEST_F(Physics2DTest, ShapesWithoutAreaAreNeverHitAndWarnOnce) {
    LogCapture log;
    // Keeps the expected warnings out of the test output; the last line of the test turns stderr
    // on again for later tests.
    Log::SetStderr(false);
    GameObject* flat = Box("flat", {0, 0}, {0, 1});
    GameObject* zeroScale = Box("zero", {3, 0});
    zeroScale->transform().localScale = {0, 0, 1};
    GameObject* line = engine.CreateGameObject("line");
    // Three points on one line enclose nothing, although their bounding box has an area.
    line->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {2, 2}};
    physics.SyncTransforms();
    // Syncs a second time with the shapes still flat, so the counts of 1 below show that the
    // warning is not repeated.
    engine.Step(1.0 / 60);
    EXPECT_EQ(Top({0, 0}), "-");
    EXPECT_EQ(Top({3, 0}), "-");
    EXPECT_EQ(Top({1, 1}), "-");
    EXPECT_FALSE(flat->GetComponent<Collider2D>()->hasShape());
    EXPECT_EQ(log.Count("BoxCollider2D on 'flat' has no area and cannot be hit"), 1);
    EXPECT_EQ(log.Count("BoxCollider2D on 'zero' has no area and cannot be hit"), 1);
    EXPECT_EQ(log.Count("PolygonCollider2D on 'line' has no area and cannot be hit"), 1);
    // Given a size again, it becomes hittable.
    flat->GetComponent<BoxCollider2D>()->size = {1, 1};
    physics.SyncTransforms();
    EXPECT_EQ(Top({0, 0}), "flat");
    Log::SetStderr(true);
}

TEST_F(Physics2DTest, RaycastPointTestAndRays) {
    Box("near", {5, 0}, {1, 1}, 3, 0);
    Box("far", {10, 0}, {1, 1}, 4, 0);

    // The mask admits the layer of "near", whose box spans x from 4.5 to 5.5.
    RaycastHit2D point = physics.Raycast({5.2f, 0.1f}, {0, 0}, std::numeric_limits<float>::infinity(), 1 << 3);
    ASSERT_TRUE(point);
    EXPECT_EQ(point.gameObject()->name, "near");
    EXPECT_EQ(point.point, Vector2(5.2f, 0.1f));
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(physics.Raycast({5.2f, 0.1f}, {0, 0}, 10, 1 << 4));

    // The direction has length 2, yet the expected distance is 4.5 and not 2.25: distances are
    // world units, whatever the length of the direction.
    RaycastHit2D ray = physics.Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.gameObject()->name, "near");
    EXPECT_NEAR(ray.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(ray.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(ray.normal.x, -1, 1e-3f);

    // "near" lies in the way but is masked out, so the ray goes on to "far".
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 20, 1 << 4).gameObject()->name, "far");
    // The near face is at 4.5, beyond the length limit of 4.
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 4));
    EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}));

    // A ray that starts inside a collider hits it at its own origin with distance 0.
    RaycastHit2D inside = physics.Raycast({5, 0}, {1, 0});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0);
    EXPECT_EQ(inside.point, Vector2(5, 0));
}

TEST_F(Physics2DTest, NonFinitePositionsAreRefused) {
    LogCapture log;
    Log::SetStderr(false);
    Box("box", {0, 0});
    // The box covers the origin, so a query that dropped the NaN and used 0 would return it.
    EXPECT_EQ(physics.OverlapPoint({std::nanf(""), 0}), nullptr);
    EXPECT_FALSE(physics.Raycast({0, 0}, {std::numeric_limits<float>::infinity(), 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Physics2D: point query at a non-finite position"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Physics2D: ray cast with a non-finite origin, direction or distance"));
    Log::SetStderr(true);
}

}  // namespace
