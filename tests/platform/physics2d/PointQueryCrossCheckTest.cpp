// Point queries among thousands of colliders checked against a brute-force answer (every
// collider tested on its own): after creation, after moves, scale and shape changes,
// removals and re-enabling, with very large colliders spanning many cells, with the
// population growing and shrinking a lot, far from the origin and on shared edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {

class PointQueryCrossCheck : public ::testing::Test {
protected:
    Engine engine;
    Physics2D& physics = engine.Service<Physics2D>();
    std::mt19937 rng{2024};
    std::vector<GameObject*> objects;  // every object made, including destroyed ones (then null)

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // A random collider of about unit size (box, circle, triangle or concave L) around
    // centre, rotated, on one of four layers, with a renderer of a random order or none.
    GameObject* Make(Vector2 centre, float size = 1) {
        GameObject* go = engine.CreateGameObject("c" + std::to_string(objects.size()));
        go->layer = Pick(0, 3);
        go->transform().localPosition = {centre.x, centre.y, 0};
        go->transform().SetLocalEulerAngles({0, 0, Uniform(0, 360)});
        if (Pick(0, 4) > 0) go->AddComponent<SpriteRenderer>()->sortingOrder = Pick(-2, 2);
        switch (Pick(0, 3)) {
            case 0: go->AddComponent<BoxCollider2D>()->size = {size * Uniform(0.3f, 1.5f), size * Uniform(0.3f, 1.5f)}; break;
            case 1: go->AddComponent<CircleCollider2D>()->radius = size * Uniform(0.2f, 0.7f); break;
            case 2: go->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {size, 0}, {0, size}}; break;
            default:
                go->AddComponent<PolygonCollider2D>()->points = {
                    {0, 0}, {size, 0}, {size, size / 2}, {size / 2, size / 2}, {size / 2, size}, {0, size}};
        }
        objects.push_back(go);
        return go;
    }

    // Every enabled collider containing p on the mask, topmost first, tested one by one.
    std::vector<Collider2D*> BruteForce(Vector2 p, int mask) {
        std::vector<Collider2D*> out;
        for (GameObject* go : objects) {
            if (!go || !((mask >> go->layer) & 1)) continue;
            auto* c = go->GetComponent<Collider2D>();
            if (c && c->OverlapPoint(p)) out.push_back(c);
        }
        std::stable_sort(out.begin(), out.end(), Physics2D::DrawnAbove);
        return out;
    }

    // Probes at random points of the area (and exactly on some collider centres, where
    // boxes meet cell edges most often) and compares both queries with the brute force.
    void CrossCheck(const char* phase, Vector2 lo, Vector2 hi, int probes) {
        SCOPED_TRACE(phase);
        int hits = 0;
        for (int i = 0; i < probes; ++i) {
            Vector2 p{Uniform(lo.x, hi.x), Uniform(lo.y, hi.y)};
            if (i % 4 == 0 && !objects.empty()) {
                GameObject* go = objects[static_cast<size_t>(Pick(0, static_cast<int>(objects.size()) - 1))];
                if (go) p = {go->transform().position().x, go->transform().position().y};
            }
            int mask = i % 3 == 0 ? Physics2D::kAllLayers : Pick(0, 15);
            std::vector<Collider2D*> expected = BruteForce(p, mask);
            ASSERT_EQ(physics.OverlapPointAll(p, mask), expected) << "at " << p.x << "," << p.y << " mask " << mask;
            ASSERT_EQ(physics.OverlapPoint(p, mask), expected.empty() ? nullptr : expected.front());
            hits += expected.empty() ? 0 : 1;
        }
        EXPECT_GT(hits, probes / 10) << "too few probes landed on colliders to check much";
    }
};

TEST_F(PointQueryCrossCheck, MatchesBruteForceThroughChanges) {
    const float side = 30;
    for (int i = 0; i < 2000; ++i) Make({Uniform(0, side), Uniform(0, side)});
    // Very large colliders: a background over everything and a few spanning many cells.
    GameObject* background = engine.CreateGameObject("background");
    background->transform().localPosition = {side / 2, side / 2, 0};
    background->AddComponent<SpriteRenderer>()->sortingOrder = -5;
    background->AddComponent<BoxCollider2D>()->size = {side + 2, side + 2};
    objects.push_back(background);
    for (int i = 0; i < 4; ++i) Make({Uniform(0, side), Uniform(0, side)}, 12);
    physics.SyncTransforms();
    CrossCheck("created", {-1, -1}, {side + 1, side + 1}, 300);

    // Moves, rescaling and shape changes, picked up by the next frame.
    for (int i = 0; i < 400; ++i) {
        GameObject* go = objects[static_cast<size_t>(Pick(0, 1999))];
        switch (i % 4) {
            case 0: go->transform().localPosition = {Uniform(0, side), Uniform(0, side), 0}; break;
            case 1: go->transform().localPosition = go->transform().localPosition + Vector3{0.3f, -0.2f, 0}; break;
            case 2: go->transform().localScale = {Uniform(0.5f, 8), Uniform(0.5f, 3), 1}; break;
            default:
                if (auto* box = go->GetComponent<BoxCollider2D>()) box->size = {Uniform(0.1f, 20), Uniform(0.1f, 2)};
                if (auto* circle = go->GetComponent<CircleCollider2D>()) circle->radius = Uniform(0.1f, 10);
        }
    }
    engine.Step(1.0 / 60);
    CrossCheck("moved", {-1, -1}, {side + 1, side + 1}, 300);

    // Removals: destroyed objects, disabled colliders, hidden objects; then some come back.
    std::vector<size_t> disabled, hidden;  // indices into objects
    for (int i = 0; i < 600; ++i) {
        size_t at = static_cast<size_t>(Pick(0, 1999));
        GameObject* go = objects[at];
        if (!go) continue;
        if (i % 3 == 0) {
            engine.DestroyImmediate(go);
            objects[at] = nullptr;
        } else if (i % 3 == 1 && go->activeSelf()) {
            go->GetComponent<Collider2D>()->SetEnabled(false);
            disabled.push_back(at);
        } else if (go->activeSelf()) {
            go->SetActive(false);
            hidden.push_back(at);
        }
    }
    CrossCheck("removed", {-1, -1}, {side + 1, side + 1}, 200);
    for (size_t i = 0; i < disabled.size(); i += 2)
        if (GameObject* go = objects[disabled[i]]) go->GetComponent<Collider2D>()->SetEnabled(true);
    for (size_t i = 0; i < hidden.size(); i += 2)
        if (GameObject* go = objects[hidden[i]]) go->SetActive(true);
    CrossCheck("restored", {-1, -1}, {side + 1, side + 1}, 200);
}

TEST_F(PointQueryCrossCheck, MatchesBruteForceAsThePopulationAndSizesChange) {
    // Few small colliders first, then many times as many, then most of them removed, then
    // everything grown far beyond the size the grid was first laid out for.
    for (int i = 0; i < 50; ++i) Make({Uniform(0, 5), Uniform(0, 5)}, 0.5f);
    CrossCheck("few", {0, 0}, {5, 5}, 100);
    for (int i = 0; i < 1500; ++i) Make({Uniform(0, 25), Uniform(0, 25)});
    CrossCheck("many", {0, 0}, {25, 25}, 200);
    for (size_t i = 0; i < objects.size(); ++i)
        if (i % 10 != 0) {
            engine.DestroyImmediate(objects[i]);
            objects[i] = nullptr;
        }
    CrossCheck("thinned", {0, 0}, {25, 25}, 200);
    for (GameObject* go : objects)
        if (go) go->transform().localScale = {40, 40, 1};
    physics.SyncTransforms();
    CrossCheck("grown", {-20, -20}, {45, 45}, 200);
}

TEST_F(PointQueryCrossCheck, FarFromTheOriginAndOnEdges) {
    // Colliders millions of cells away from the origin (one of them spanning very many
    // cells) beside a tiling of boxes sharing edges, probed exactly on the shared edges and
    // corners, where a point belongs to every box that touches it.
    struct Far {
        Vector2 centre;
        float size;
    };
    for (Far far : {Far{{1e6f, -1e6f}, 4}, Far{{-3e6f, 2e6f}, 8}, Far{{4e6f, 0}, 3e5f}}) {
        GameObject* go = engine.CreateGameObject("far");
        go->transform().localPosition = {far.centre.x, far.centre.y, 0};
        go->AddComponent<BoxCollider2D>()->size = {far.size, far.size};
        objects.push_back(go);
    }
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            GameObject* go = engine.CreateGameObject("tile");
            go->transform().localPosition = {x + 0.5f, y + 0.5f, 0};
            go->AddComponent<SpriteRenderer>()->sortingOrder = (x + y) % 3;
            go->AddComponent<BoxCollider2D>();
            objects.push_back(go);
        }
    std::vector<Vector2> probes = {{1e6f, -1e6f}, {1e6f + 1.5f, -1e6f - 1.5f}, {1e6f + 2.5f, -1e6f},
                                   {-3e6f + 3.5f, 2e6f}, {-3e6f, 2e6f + 4.5f}, {4e6f + 1e5f, 1e5f}};
    for (int x = 0; x <= 10; ++x)
        for (int y = 0; y <= 10; ++y) probes.push_back({static_cast<float>(x), static_cast<float>(y)});
    for (Vector2 p : probes) {
        std::vector<Collider2D*> expected = BruteForce(p, Physics2D::kAllLayers);
        EXPECT_EQ(physics.OverlapPointAll(p), expected) << "at " << p.x << "," << p.y;
    }
    EXPECT_EQ(BruteForce({5, 5}, Physics2D::kAllLayers).size(), 4u);  // a corner of four tiles
    for (Vector2 p : {Vector2{1e6f + 1.5f, -1e6f - 1.5f}, Vector2{-3e6f + 3.5f, 2e6f}, Vector2{4e6f + 1e5f, 1e5f}}) {
        Collider2D* c = physics.OverlapPoint(p);
        ASSERT_NE(c, nullptr) << "at " << p.x << "," << p.y;
        EXPECT_EQ(c->gameObject()->name, "far");
    }
    EXPECT_EQ(physics.OverlapPoint({1e6f + 2.5f, -1e6f}), nullptr);
}

}  // namespace
