// Checks on how the generated levels hide their objects, from the figures the content metrics
// tool measured (build/generated/metrics.json): small objects among many decoys of the theme,
// many partly covered and none mostly, in surroundings of their own colours, every one able to
// come clear of the interface, with fair tap areas, each with three or more candidate places
// that all hold to these bounds. Also checks the measures themselves: the
// colour distance against published reference pairs, what a cover hides, and when a thing near
// an edge can be brought into the open part of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/ScenePixels.h"
#include "common/SceneView.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

TEST(SceneMetrics, DeltaE2000MatchesTheReferencePairs) {
    // Pairs from Sharma, Wu and Dalal's CIEDE2000 test data.
    struct Case {
        scenepx::Lab a, b;
        double dE;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(scenepx::DeltaE2000(c.a, c.b), c.dE, 1e-4);
        EXPECT_NEAR(scenepx::DeltaE2000(c.b, c.a), c.dE, 1e-4) << "swapped";
    }
    scenepx::Lab white = scenepx::ToLab(255, 255, 255);
    EXPECT_NEAR(white.L, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.05);
    EXPECT_NEAR(white.b, 0, 0.05);
}

TEST(SceneMetrics, CoveredShareCountsTheObjectsPixelsUnderCover) {
    // An opaque square drawing with a transparent right half.
    scenepx::Image art;
    art.w = art.h = 8;
    art.rgba.assign(8 * 8 * 4, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) art.rgba[(static_cast<size_t>(y) * 8 + x) * 4 + 3] = 0;
    scenepx::Placement target{&art, 20, 20, 8, 0, false, {1, 1, 1}};  // opaque on x 16..19
    auto cover = [&art](double cx, double cy, double rotation, bool flip) {
        return scenepx::Placement{&art, cx, cy, 8, rotation, flip, {1, 1, 1}};
    };
    // A drawing cut to its opaque box, twice as wide as it is tall, placed 8 x 4.
    scenepx::Image cut;
    cut.w = 8;
    cut.h = 4;
    cut.rgba.assign(8 * 4 * 4, 255);
    auto piece = [&cut](double cx, double cy, double rotation) {
        return scenepx::Placement{&cut, cx, cy, 8, rotation, false, {1, 1, 1}, 4};
    };
    struct Case {
        const char* what;
        scenepx::Placement c;
        double share;
    };
    const Case cases[] = {
        {"apart", cover(40, 20, 0, false), 0},
        {"on its transparent half only", cover(24, 20, 0, false), 0},
        {"over the top half of its opaque half", cover(20, 16, 0, false), 0.5},
        {"the same drawing on top", cover(20, 20, 0, false), 1},
        {"flipped, opaque over its transparent half", cover(20, 20, 0, true), 0},
        {"turned half round, opaque over its transparent half", cover(20, 20, 180, false), 0},
        {"a cut piece over its top rows", piece(20, 18, 0), 0.5},
        {"a cut piece turned upright over its opaque half", piece(18, 20, 90), 1},
        {"a cut piece just below it", piece(20, 26, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(scenepx::CoveredShare(target, {&c.c}, 64, 64), c.share, 1e-9) << c.what;
}

TEST(SceneMetrics, AThingNearAnEdgeComesClearOfTheInterfaceOnlyWhereTheCameraCanGo) {
    const sceneview::Rect area0{-8, -24, 8, -12};
    struct Case {
        const char* what;
        sceneview::Rect thing;
        bool reachable;
    };
    // At the closest zoom (2.5) the view is 2.31 units wide; the help buttons cover its right
    // 16 %, so nothing beyond x = 7.63 can come clear of them; the strip covers the bottom 14 %
    // of 5 units, so nothing below y = -23.28.
    const Case cases[] = {
        {"in the middle", {-0.3, -18.3, 0.3, -17.7}, true},
        {"at the left edge", {-8, -18.3, -7.4, -17.7}, true},
        {"under the help buttons at the right edge", {7.5, -18.3, 7.9, -17.7}, false},
        {"just clear of the help buttons", {7.0, -18.3, 7.6, -17.7}, true},
        {"under the strip at the bottom edge", {-0.3, -23.9, 0.3, -23.4}, false},
        {"just above the strip", {-0.3, -23.2, 0.3, -22.7}, true},
        {"under the top bar at the area's top edge", {-0.3, -12.3, 0.3, -12.05}, false},
        {"wider than the closest view, not the widest", {-2, -18.5, 2, -17.5}, true},
        {"wider than the widest view's open part", {-2.5, -18.5, 2.5, -17.5}, false},
        {"taller than the widest view's open part", {-0.3, -23.5, 0.3, -12.5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneview::Reachable(c.thing, area0, 2.5, 6), c.reachable) << c.what;
}

// The generated levels hold to the bounds.
TEST(SceneMetrics, EveryLevelHidesItsObjectsFairly) {
    fs::path file = fs::path(HO_BINARY_DIR) / "generated" / "metrics.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file << " is missing (the content_metrics target writes it)";
    json metrics = json::parse(in);
    ASSERT_EQ(metrics["levels"].size(), 80u);
    for (const auto& level : metrics["levels"]) {
        std::string where = level["dir"].get<std::string>() + " (" + level["name"].get<std::string>() + ")";
        EXPECT_EQ(level["themeFaults"].get<int>(), 0) << where << ": a kind, decoy or scenery piece outside its theme";
        EXPECT_EQ(level["tapFaults"].get<int>(), 0) << where << ": tap areas too small or overlapping";
        // Sharp on the phone: the picture at 128 pixels a world unit or more, every sprite's
        // drawing (scenery pieces included) magnified at most 1.5 times at the closest zoom.
        EXPECT_GE(level["picturePixelsPerUnit"].get<double>(), 128) << where << ": the picture is too coarse";
        EXPECT_LE(level["spriteMagnificationClosest"].get<double>(), 1.5)
            << where << ": a drawing is magnified too much at the closest zoom";
        for (const auto& area : level["areas"])
            EXPECT_GE(area["decoysPerTarget"].get<double>(), 8) << where << ", area " << area["area"];
        int covered = 0, close = 0, n = 0;
        for (const auto& t : level["targets"]) {
            ++n;
            std::string what = where + ": " + t["kind"].get<std::string>() + " in area " + std::to_string(t["area"].get<int>());
            double visible = t["visible"], share = t["covered"];
            EXPECT_GE(visible, 0.05) << what << " shows " << visible * 100 << " % of the screen's width";
            EXPECT_LE(visible, 0.10) << what << " shows " << visible * 100 << " % of the screen's width";
            EXPECT_LE(share, 0.6) << what << " is " << share * 100 << " % covered";
            EXPECT_TRUE(t["reachable"].get<bool>()) << what << " cannot be brought clear of the interface";
            EXPECT_GE(t["places"].get<int>(), 3) << what << " has too few candidate places";
            covered += share >= 0.1;
            close += t["deltaE"].get<double>() < 25;
        }
        ASSERT_GT(n, 0) << where;
        EXPECT_GE(covered * 10, n * 4) << where << ": " << covered << " of " << n << " objects partly covered";
        // The balloon-pop challenge shows its balloons in their bright pop colours.
        if (level["set"] != "balloon") {
            EXPECT_GE(close * 2, n) << where << ": " << close << " of " << n << " objects in surroundings closer than ΔE 25";
        }
    }
}

}  // namespace
