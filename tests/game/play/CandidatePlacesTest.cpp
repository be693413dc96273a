// A hidden object with candidate places: each instantiation of its template (a visit, a
// restart) shows it at one of them, chosen from the process's random numbers, so the same seed
// gives the same scene and a replay may give another.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/play/CandidatePlaces.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/Template.h"

namespace {

class CandidatePlacesTest : public ::testing::Test {
protected:
    // A stored object whose own place is the first of `places`.
    std::shared_ptr<eng::Template> Stored(const std::vector<eng::Vector3>& places) {
        eng::GameObject* go = engine.CreateGameObject("Object");
        go->transform().localPosition = {places[0].x, places[0].y, 0};
        go->AddComponent<CandidatePlaces>()->places = places;
        auto stored = eng::Template::Capture(go);
        engine.DestroyImmediate(go);
        return stored;
    }
    // The index of the place an instance shows at (-1 when none).
    static int PlaceOf(const eng::GameObject* go, const std::vector<eng::Vector3>& places) {
        eng::Vector3 at = go->transform().localPosition;
        float turn = go->transform().localRotation.EulerAngles().z;
        for (size_t i = 0; i < places.size(); ++i) {
            float want = std::fmod(places[i].z + 360.0f, 360.0f);
            if (std::fabs(at.x - places[i].x) < 1e-4f && std::fabs(at.y - places[i].y) < 1e-4f &&
                std::fabs(turn - want) < 1e-2f)
                return static_cast<int>(i);
        }
        return -1;
    }
    eng::Engine engine;
    const std::vector<eng::Vector3> places{{-2, -20, 0}, {3.5f, -15, 30}, {0.25f, -13, 330}};
};

TEST_F(CandidatePlacesTest, EachInstanceShowsOneOfThePlacesAndReplaysReachEveryOne) {
    auto stored = Stored(places);
    eng::Random::InitState(11);
    std::set<int> seen;
    for (int visit = 0; visit < 40; ++visit) {
        eng::GameObject* go = stored->Instantiate(engine);
        int place = PlaceOf(go, places);
        ASSERT_GE(place, 0) << "visit " << visit << " shows the object at none of its places";
        seen.insert(place);
        engine.DestroyImmediate(go);
    }
    EXPECT_EQ(seen.size(), places.size());
}

TEST_F(CandidatePlacesTest, TheSameSeedShowsTheSameScene) {
    auto stored = Stored(places);
    auto run = [&](std::uint64_t seed) {
        eng::Random::InitState(seed);
        std::vector<int> chosen;
        for (int visit = 0; visit < 12; ++visit) {
            eng::GameObject* go = stored->Instantiate(engine);
            chosen.push_back(PlaceOf(go, places));
            engine.DestroyImmediate(go);
        }
        return chosen;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST_F(CandidatePlacesTest, AnObjectWithOnePlaceStaysWhereItWasStored) {
    auto stored = Stored({{1.5f, -9, 0}});
    eng::GameObject* go = stored->Instantiate(engine);
    EXPECT_FLOAT_EQ(go->transform().localPosition.x, 1.5f);
    EXPECT_FLOAT_EQ(go->transform().localPosition.y, -9);
}

}  // namespace
