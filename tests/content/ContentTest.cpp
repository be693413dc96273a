// Checks on the generated content: every level map names files that exist, stands its scenery
// on the picture as sprites (in line art that colours in, in doodle levels), renders with Tiled's
// own rasteriser, holds enough objects for the thresholds its scene uses, keeps every hidden
// object's tap area large enough and apart from the others, and the premium levels can be
// reached with the special items the basic levels hold. Every built level template loads, in
// the order its level list gives, with one kind per object layer and every object of the map;
// the built levels each gameplay scene lists meet that scene's thresholds, and their colliders
// (the tap areas the game really tests) do not overlap. Every sound the play scene loads and
// every interface picture the scenes name exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <regex>
#include <set>
#include <sstream>

#include "game/challenges/SpecialItem.h"
#include "game/play/CollectablesManager.h"
#include "game/play/LevelsPrefab.h"
#include "game/scenes/SceneSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Assets.h"
#include "platform/scene/Template.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Checks the generated content on two levels: the map files as plain JSON, and the built level
// templates as live objects in an engine. LoadMap turns a map into centred rectangles grouped by
// purpose, and the map tests count, measure and compare those. For the built levels, GameplayLists
// reads from the scene settings which level lists are played and how they are finished, and
// ForEachBuiltLevel instantiates each level for a visitor. Both sides share the same overlap test
// on quads, and ThresholdFaults decides whether a built level can be completed. The engine must be
// given the generated folder before any level is resolved or loaded.
const fs::path kGenerated = fs::path(HO_BINARY_DIR) / "generated";

struct Placeholder {
    std::string layer;
    double cx, cy, w, h, rotation;  // centre in picture pixels, size, degrees clockwise
    // Stays 0 when the object has no Area property.
    int area = 0;
    json properties;
    double tapSize = 0;  // the TapSize property: smallest side of the tap area, pixels
};

struct Map {
    fs::path path;
    json doc;
    std::vector<Placeholder> objects;   // hidden objects (every layer but SpecialItems)
    std::vector<Placeholder> specials;  // special items
    std::vector<Placeholder> scenery;   // the Scenery, Decoys and Cover layers' sprites
    // Gives a null value for a name the map does not have. Comparing null is harmless, but
    // converting it to a number or a string throws, so callers that convert need the property to
    // exist. The map must have a properties array.
    json Prop(const std::string& name) const {
        for (const auto& p : doc["properties"])
            if (p["name"] == name) return p["value"];
        return nullptr;
    }
};

Map LoadMap(const fs::path& path) {
    Map m;
    m.path = path;
    std::ifstream in(path);
    // Throws on a missing or malformed file, which fails the test that asked for the map.
    m.doc = json::parse(in);
    for (const auto& layer : m.doc["layers"]) {
        if (layer["type"] != "objectgroup") continue;
        for (const auto& o : layer["objects"]) {
            // Tiled stores clockwise degrees, while the maths functions take radians.
            double th = o.value("rotation", 0.0) * M_PI / 180.0;
            double w = o["width"], h = o["height"], x = o["x"], y = o["y"];
            // A tile object's x and y are its bottom-left corner, and it turns about that corner,
            // so the centre lies half a width along and half a height up in the turned frame. At x
            // 100, y 200, size 40 x 60 the centre is (120, 170) unrotated and (130, 220) at 90
            // degrees.
            Placeholder p{layer["name"], x + (w / 2) * std::cos(th) + (h / 2) * std::sin(th),
                          y + (w / 2) * std::sin(th) - (h / 2) * std::cos(th), w, h, o.value("rotation", 0.0), 0,
                          json::array()};
            p.properties = o.value("properties", json::array());
            for (const auto& pr : p.properties) {
                if (pr["name"] == "Area") p.area = pr["value"];
                if (pr["name"] == "TapSize") p.tapSize = pr["value"];
            }
            // The layer name alone decides the group. A layer with any other name counts as hidden
            // objects, so a new decorative layer has to be added here or it would raise the object
            // counts.
            if (layer["name"] == "Scenery" || layer["name"] == "Decoys" || layer["name"] == "Cover") m.scenery.push_back(p);
            else (layer["name"] == "SpecialItems" ? m.specials : m.objects).push_back(p);
        }
    }
    return m;
}

std::vector<fs::path> MapsOf(const std::string& set) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kGenerated / "levels" / set))
        if (e.is_directory()) out.push_back(e.path() / "level.tmj");
    // Directory order is unspecified. Sorting by path gives a fixed order, and the folder names
    // must sort in level order for the comparison with the level list to hold.
    std::sort(out.begin(), out.end());
    return out;
}

using Quad = std::array<std::pair<double, double>, 4>;  // corners in order round the edge

// Separating-axis test of two convex quads; quads that only touch do not overlap.
bool QuadsOverlap(const Quad& a, const Quad& b) {
    // Two convex shapes are apart exactly when their shadows on the normal of some edge are apart,
    // so the edges of both quads are tried.
    for (const Quad* poly : {&a, &b})
        for (size_t i = 0; i < 4; ++i) {
            auto [x1, y1] = (*poly)[i];
            auto [x2, y2] = (*poly)[(i + 1) % 4];
            // The normal is not scaled to length 1; both shadows grow by the same factor, so
            // comparing them still works. An edge of length 0 gives a zero axis and therefore
            // counts as no overlap.
            double ax = -(y2 - y1), ay = x2 - x1;
            double minA = 1e18, maxA = -1e18, minB = 1e18, maxB = -1e18;
            for (auto [x, y] : a) { double d = x * ax + y * ay; minA = std::min(minA, d); maxA = std::max(maxA, d); }
            for (auto [x, y] : b) { double d = x * ax + y * ay; minB = std::min(minB, d); maxB = std::max(maxB, d); }
            // The small tolerance keeps rounding from turning a shared edge into an overlap.
            if (maxA <= minB + 1e-9 || maxB <= minA + 1e-9) return false;
        }
    return true;
}

// The placeholder's tap area (its rectangle, at least TapSize on a side), rotated about its centre.
Quad Corners(const Placeholder& p) {
    double th = p.rotation * M_PI / 180.0, c = std::cos(th), s = std::sin(th);
    Quad out;
    // These signs walk round the rectangle, so consecutive corners form an edge, as QuadsOverlap
    // expects.
    const double dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
    // Each side is widened on its own: 30 x 80 with a TapSize of 41 becomes 41 x 80.
    double w = std::max(p.w, p.tapSize), h = std::max(p.h, p.tapSize);
    for (size_t i = 0; i < 4; ++i) {
        double lx = dx[i] * w / 2, ly = dy[i] * h / 2;
        // With y pointing down, this rotation turns clockwise for positive degrees, matching the
        // map's convention.
        out[i] = {p.cx + lx * c - ly * s, p.cy + lx * s + ly * c};
    }
    return out;
}

bool Overlap(const Placeholder& a, const Placeholder& b) { return QuadsOverlap(Corners(a), Corners(b)); }

// The project's root is two folders above the fixtures folder. A trailing slash in
// HO_TEST_FIXTURES would use up one of the two steps.
const fs::path kSource = fs::path(HO_TEST_FIXTURES).parent_path().parent_path();

// A file that cannot be read gives empty text rather than an error, so the callers check that they
// found at least ten names in it.
std::string SourceText(const fs::path& relative) {
    std::ifstream in(kSource / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every distinct first group of re in text.
std::set<std::string> Matches(const std::string& text, const std::regex& re) {
    // The iterator refers to text and re without copying them, so both must outlive the loop. The
    // pattern needs a capturing group, because group 1 is what gets collected.
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1].str());
    return out;
}

// How a level is finished: area by area at the scene's thresholds (basic and premium levels),
// at MaxToCollect (doodle levels, balloon-pop challenges), or at MaxToCollect among the
// areas 0 to AreaNumber (hard challenges).
enum class Finish { Thresholds, Target, TargetInOpenAreas };

struct LevelCounts {
    // Indexed by area, 0 to 3; whoever fills it must check the range first.
    std::array<int, 4> perArea{};  // hidden objects per area
    int MaxToCollect = 0;
    int AreaNumber = 0;
};

// One line per threshold the level cannot reach; empty when it can be finished.
std::vector<std::string> ThresholdFaults(Finish finish, const std::vector<int>& toUnlockAera, const LevelCounts& c) {
    std::vector<std::string> faults;
    // Areas open one after another, so the count for an area includes those before it. Areas past
    // 3 are treated as 3.
    auto upTo = [&c](int area) {
        int n = 0;
        for (int k = 0; k <= std::min(area, 3); ++k) n += c.perArea[static_cast<size_t>(k)];
        return n;
    };
    if (finish == Finish::Thresholds) {
        if (toUnlockAera.empty()) faults.push_back("no thresholds");
        // For 12, 17, 17 and 18 objects the running totals are 12, 29, 46 and 64, which meet
        // thresholds of 10, 25, 40 and 60. Each threshold is judged by itself, so one short area
        // gives one fault even if later areas make up for it.
        for (size_t k = 0; k < toUnlockAera.size(); ++k)
            if (upTo(static_cast<int>(k)) < toUnlockAera[k])
                faults.push_back("areas 0 to " + std::to_string(std::min<size_t>(k, 3)) + " hold " +
                                 std::to_string(upTo(static_cast<int>(k))) + " objects, threshold " +
                                 std::to_string(k) + " is " + std::to_string(toUnlockAera[k]));
        return faults;
    }
    int open = finish == Finish::Target ? upTo(3) : upTo(c.AreaNumber);
    // A target of 0 is a fault of its own, since the check below cannot fail for it.
    if (c.MaxToCollect <= 0) faults.push_back("MaxToCollect is " + std::to_string(c.MaxToCollect));
    if (open < c.MaxToCollect)
        faults.push_back(std::to_string(open) + " objects can be reached, MaxToCollect is " +
                         std::to_string(c.MaxToCollect));
    return faults;
}

// The world quad of a box collider: its rectangle through the object's transform.
Quad WorldQuad(const eng::BoxCollider2D& box) {
    Quad out;
    // The same corner order as in Corners, which QuadsOverlap and ShortSide both depend on.
    const float dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        eng::Vector3 w = box.transform().TransformPoint(
            eng::Vector3(box.offset.x + dx[i] * box.size.x / 2, box.offset.y + dy[i] * box.size.y / 2, 0));
        out[i] = {w.x, w.y};
    }
    return out;
}

// Measures the two sides that meet at corner 0. That is enough for a rectangle or parallelogram,
// where opposite sides are equal.
double ShortSide(const Quad& q) {
    return std::min(std::hypot(q[1].first - q[0].first, q[1].second - q[0].second),
                    std::hypot(q[3].first - q[0].first, q[3].second - q[0].second));
}

// A level list a gameplay scene names, with how its levels are finished there.
struct SceneList {
    // The settings file the list came from, used in failure messages.
    std::string scene;
    std::string list;  // content path of the level list
    Finish finish;
    // Matters for Finish::Thresholds only; the two target kinds ignore it.
    std::vector<int> toUnlockAera;
};

std::vector<SceneList> GameplayLists() {
    std::vector<SceneList> out;
    auto add = [&out](const std::string& file, const SceneSettings::Play& play) {
        // The challenge flag is looked at first, so a challenge scene is finished by target
        // whatever kind of list it names. Outside challenges, only doodle lists use a target.
        auto finishOf = [&play](bool doodle) {
            if (play.isChallagneLevel) return play.isHardMode ? Finish::TargetInOpenAreas : Finish::Target;
            return doodle ? Finish::Target : Finish::Thresholds;
        };
        // A scene may leave any of the three lists empty, and an empty one adds no entry.
        if (!play.simpleLevels.empty()) out.push_back({file, play.simpleLevels, finishOf(false), play.toUnlockAera});
        if (!play.premiumLevels.empty()) out.push_back({file, play.premiumLevels, finishOf(false), play.toUnlockAera});
        if (!play.doodleLevels.empty()) out.push_back({file, play.doodleLevels, finishOf(true), play.toUnlockAera});
    };
    std::string error;
    SceneSettings::Main main;
    // EXPECT lets the function go on and return what it has; a scene that failed to load then also
    // shows as a wrong number of lists in the finishing test.
    EXPECT_TRUE(SceneSettings::Load("scenes/main.json", main, error)) << error;
    add("scenes/main.json", main.play);
    for (const char* file : {"scenes/easy_challenge.json", "scenes/hard_challenge.json"}) {
        SceneSettings::Play play;
        EXPECT_TRUE(SceneSettings::Load(file, play, error)) << error;
        add(file, play);
    }
    return out;
}

// Loads every level of a list and hands its folder and live root to visit; the level is
// destroyed afterwards. Fails the test for a list or level that does not load.
template <class Visit>
void ForEachBuiltLevel(eng::Engine& engine, const std::string& listPath, Visit visit) {
    std::string file = engine.Service<eng::Assets>().Resolve(listPath);
    // A failed ASSERT here ends the walk through this list only; the calling test continues with
    // its next list.
    ASSERT_FALSE(file.empty()) << listPath << " is missing";
    auto list = LevelsPrefab::Load(file);
    ASSERT_NE(list, nullptr) << listPath;
    ASSERT_GT(list->Count(), 0) << listPath;
    for (const auto& level : list->Levels) {
        fs::path path = engine.Service<eng::Assets>().Resolve(level.path);
        ASSERT_FALSE(path.empty()) << listPath << " names a missing level " << level.path;
        std::string error;
        auto tree = eng::Template::Load(path.string(), &error);
        ASSERT_NE(tree, nullptr) << path << ": " << error;
        eng::GameObject* root = tree->Instantiate(engine);
        auto* manager = root->GetComponent<CollectablesManager>();
        ASSERT_NE(manager, nullptr) << path;
        // An ASSERT that fails inside visit returns from the visitor alone, so the level is still
        // destroyed below.
        visit(path.parent_path(), *manager);
        // The manager and its objects are gone after this, so a visitor must copy what it wants to
        // keep and hold no pointers to them.
        engine.DestroyImmediate(root);
    }
}

TEST(Content, EveryFileAMapNamesExists) {
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
        auto maps = MapsOf(set);
        // The two challenge sets have 10 levels and the other three have 20. Checking the number
        // first keeps an empty folder from passing the loop below.
        ASSERT_EQ(maps.size(), std::string(set) == "balloon" || std::string(set) == "hard" ? 10u : 20u) << set;
        for (const auto& path : maps) {
            Map m = LoadMap(path);
            fs::path dir = path.parent_path();
            // Paths are gathered as the map writes them, relative to the map's own folder.
            std::vector<std::string> files;
            for (const auto& layer : m.doc["layers"])
                if (layer["type"] == "imagelayer") files.push_back(layer["image"]);
            for (const auto& ts : m.doc["tilesets"])
                for (const auto& t : ts["tiles"]) files.push_back(t["image"]);
            // These two pictures are optional: a missing property or an empty string is accepted,
            // but a name that is given must exist.
            for (const char* prop : {"NextLevelSprite", "ColoredSprit"})
                if (auto v = m.Prop(prop); v.is_string() && !v.get<std::string>().empty()) files.push_back(v);
            std::string areas = m.Prop("areaSprites");
            // Splits the list at each |. For "a|b" the pieces start at 0 and 2, and the next
            // start, 4, lies past the size of 3 and ends the loop.
            for (size_t s = 0, e; s <= areas.size(); s = e + 1) {
                e = areas.find('|', s);
                if (e == std::string::npos) e = areas.size();
                files.push_back(areas.substr(s, e - s));
            }
            for (const auto* list : {&m.objects, &m.scenery})
                for (const auto& o : *list)
                    for (const auto& pr : o.properties)
                        if (pr["name"] == "ColorItem") files.push_back(pr["value"]);
            for (const auto& f : files) EXPECT_TRUE(fs::exists(dir / f)) << path << " names a missing file " << f;
        }
    }
}

// The large scenery stands on every area's picture as sprites of the scenery art, none painted
// in; in a doodle level every scenery piece and decoy is line art naming its coloured drawing,
// so that all of them colour in with the picture.
TEST(Content, ScenerySpritesStandOnEveryAreaAndDoodlesColourIn) {
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"})
        for (const auto& path : MapsOf(set)) {
            Map m = LoadMap(path);
            // A map without ArtMode compares null with 1 and so counts as no doodle.
            const bool doodle = m.Prop("ArtMode") == 1;
            // Maps global tile numbers to pictures: a tile's number is its tileset's firstgid plus
            // its own id, so id 4 in a tileset starting at 1 is number 5.
            std::map<int, std::string> images;
            for (const auto& ts : m.doc["tilesets"])
                for (const auto& t : ts["tiles"]) images[ts["firstgid"].get<int>() + t["id"].get<int>()] = t["image"];
            std::array<int, 4> piecesPerArea{};
            for (const auto& layer : m.doc["layers"]) {
                const std::string name = layer["name"];
                if (name != "Scenery" && name != "Decoys") continue;
                // Any property on the layer itself fails this check; properties belong on the
                // single objects.
                EXPECT_FALSE(layer.contains("properties")) << path << ": layer " << name << " is painted in";
                for (const auto& o : layer["objects"]) {
                    // Tiled keeps flip and rotation flags in the top four bits of the number. They
                    // are masked off before the lookup, and the value is read as unsigned because
                    // a set top bit does not fit an int.
                    const std::string image = images.at(static_cast<int>(o["gid"].get<std::uint32_t>() & 0x0fffffffu));
                    const std::string style = doodle ? "/black/" : "/color/";
                    EXPECT_NE(image.find(style), std::string::npos) << path << ": " << name << " shows " << image;
                    if (name == "Scenery") {
                        EXPECT_NE(image.find("/art/scenery/"), std::string::npos) << path << ": scenery shows " << image;
                        double cy = o["y"].get<double>() - o["height"].get<double>() / 2;  // upright: y is the foot
                        // The picture is 3072 pixels high with four areas of 768, counted from the
                        // bottom. A centre at y 2900 gives 172 / 768, area 0, and one at y 100
                        // gives 2972 / 768, area 3. The clamp keeps pieces that stick out of the
                        // picture within the array.
                        piecesPerArea[static_cast<size_t>(std::clamp(static_cast<int>((3072 - cy) / 768), 0, 3))]++;
                    }
                    // Stays empty if the piece names no colour, which is what the maps outside the
                    // doodle set must show.
                    std::string colour;
                    for (const auto& pr : o.value("properties", json::array()))
                        if (pr["name"] == "ColorItem") colour = pr["value"];
                    if (doodle) {
                        std::string twin = image;
                        // The coloured drawing must have the same path as the line art with
                        // /black/ changed to /color/, so both folders need matching file names.
                        twin.replace(twin.find(style), style.size(), "/color/");
                        EXPECT_EQ(colour, twin) << path << ": a piece of " << name << " does not colour in";
                    } else {
                        EXPECT_EQ(colour, "") << path << ": a piece of " << name << " outside a doodle names a colour";
                    }
                }
            }
            for (size_t a = 0; a < 4; ++a) EXPECT_GE(piecesPerArea[a], 6) << path << ": area " << a << " has too little scenery";
        }
}

TEST(Content, ObjectCountsMeetThresholds) {
    // Running totals over the areas, not numbers for each area: 25 means areas 0 and 1 together.
    const int thresholds[4] = {10, 25, 40, 60};
    for (const char* set : {"basic", "premium"})
        for (const auto& path : MapsOf(set)) {
            Map m = LoadMap(path);
            std::array<int, 4> perArea{};
            // Relies on the map giving areas from 0 to 3, the size of the array.
            for (const auto& o : m.objects) perArea[static_cast<size_t>(o.area)]++;
            int open = 0;
            for (int k = 0; k < 4; ++k) {
                open += perArea[static_cast<size_t>(k)];
                EXPECT_GE(open, thresholds[k]) << path << " has too few objects in areas 0 to " << k;
            }
        }
    for (const auto& path : MapsOf("doodle")) {
        Map m = LoadMap(path);
        // The conversion throws if the map has no MaxToCollect, so the property is required for a
        // doodle level.
        int target = m.Prop("MaxToCollect");
        EXPECT_GE(target, 10) << path;
        EXPECT_LE(target, 20) << path;
        EXPECT_GE(static_cast<int>(m.objects.size()), target) << path;
        for (const auto& o : m.objects) EXPECT_EQ(o.area, 0) << path << ": doodle objects all lie in area 0";
        EXPECT_EQ(m.Prop("ArtMode").get<int>(), 1) << path;
    }
    for (const auto& path : MapsOf("balloon")) {
        Map m = LoadMap(path);
        // Areas play no part here: all the map's hidden objects count towards the target.
        EXPECT_GE(static_cast<int>(m.objects.size()), m.Prop("MaxToCollect").get<int>()) << path;
        EXPECT_GT(m.Prop("TimerValue").get<int>(), 0) << path;
    }
    for (const auto& path : MapsOf("hard")) {
        Map m = LoadMap(path);
        int areaNumber = m.Prop("AreaNumber");
        int open = 0;
        // The comparison adds 1 or 0. AreaNumber is included, so a value of 1 opens areas 0 and 1.
        for (const auto& o : m.objects) open += o.area <= areaNumber;
        EXPECT_GE(open, m.Prop("MaxToCollect").get<int>()) << path;
        EXPECT_GT(m.Prop("TimerValue").get<int>(), 0) << path;
    }
}

TEST(Content, TapAreasAreLargeEnoughAndApart) {
    // 0.63 world units (40 px) is 44 points on a phone showing 12 units over 844 points.
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"})
        for (const auto& path : MapsOf(set)) {
            Map m = LoadMap(path);
            // Hidden objects and special items are tested together, because a tap must not be able
            // to hit one of each. Scenery is left out.
            std::vector<Placeholder> all = m.objects;
            all.insert(all.end(), m.specials.begin(), m.specials.end());
            for (size_t i = 0; i < all.size(); ++i) {
                // A screen of 844 points over 12 units has about 70.3 points a unit, so 0.63 units
                // are about 44.3 points. The shorter side is measured before rotation, which does
                // not change it.
                EXPECT_GE(std::min(std::max(all[i].w, all[i].tapSize), std::max(all[i].h, all[i].tapSize)), 40.3)
                    << path << " object " << i;
                // Starting at i + 1 tests each pair once and never an object against itself.
                for (size_t j = i + 1; j < all.size(); ++j)
                    EXPECT_FALSE(Overlap(all[i], all[j])) << path << ": objects " << i << " and " << j << " overlap";
            }
        }
}

TEST(Content, PremiumTargetsAreReachableFromTheBasicLevels) {
    std::map<std::string, int> available;
    for (const auto& path : MapsOf("basic")) {
        Map m = LoadMap(path);
        // Adds up the special items by name over the whole basic set, because items are collected
        // across levels.
        for (const auto& s : m.specials)
            for (const auto& pr : s.properties)
                if (pr["name"] == "ItemName") available[pr["value"]]++;
    }
    // Without any names the loop below would pass with nothing checked.
    ASSERT_FALSE(available.empty());
    // Over 20 basic levels, 100 items of a name come to five a level on average.
    for (const auto& [name, count] : available) EXPECT_GE(count, 100) << name;
}

TEST(Content, EveryMapRendersWithTiled) {
    if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmxrasterizer is not installed";
    const testsupport::TempFolder folder;
    const fs::path home = folder.path();
    fs::create_directories(home / "runtime");
    // Replaces the folder's mode with access for the owner only, which Qt expects of
    // XDG_RUNTIME_DIR.
    fs::permissions(home / "runtime", fs::perms::owner_all);
    std::vector<fs::path> maps;
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"})
        for (auto& p : MapsOf(set)) maps.push_back(p);
    // One slot for each map, sized before the threads start. Each thread writes only its own
    // slots, so no lock is needed; -1 marks a map that was not rendered.
    std::vector<int> results(maps.size(), -1);
    std::vector<std::thread> pool;
    // hardware_concurrency may return 0 when the number is unknown, so at least two workers are
    // used.
    unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    // w is captured by value because the loop changes it while the threads run; the rest is shared
    // by reference and outlives them.
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            // Worker w takes every workers-th map: with four workers, worker 1 renders maps 1, 5,
            // 9 and so on.
            for (size_t i = w; i < maps.size(); i += workers) {
                fs::path out = home / ("map" + std::to_string(i) + ".png");
                std::string cmd = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + (home / "runtime").string() +
                                  "' HOME='" + home.string() + "' tmxrasterizer --scale 0.125 '" + maps[i].string() +
                                  "' '" + out.string() + "' >/dev/null 2>&1";
                int rc = std::system(cmd.c_str());
                // A zero exit code is not enough; the picture must exist and have content.
                results[i] = (rc == 0 && fs::exists(out) && fs::file_size(out) > 0) ? 0 : 1;
            }
        });
    // The threads must be finished before the results are read and before the temporary folder
    // goes out of scope.
    for (auto& t : pool) t.join();
    for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(results[i], 0) << "tmxrasterizer failed on " << maps[i];
}

TEST(Content, EveryBuiltLevelLoadsWithTheKindsAndObjectsOfItsMap) {
    eng::Engine engine;
    engine.Service<eng::Assets>().SetGeneratedDir(kGenerated.string());
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
        auto list = LevelsPrefab::Load((kGenerated / "levels" / (std::string(set) + ".json")).string());
        ASSERT_NE(list, nullptr) << set;
        auto maps = MapsOf(set);
        // The sizes must match before the loop uses one index for both the list and the sorted
        // maps.
        ASSERT_EQ(list->Count(), static_cast<int>(maps.size())) << set;
        for (int n = 0; n < list->Count(); ++n) {
            Map m = LoadMap(maps[static_cast<size_t>(n)]);
            fs::path dir = maps[static_cast<size_t>(n)].parent_path();
            // The list stores paths relative to the generated folder with forward slashes.
            // Comparing by index also proves that the list's order is that of the sorted folders.
            EXPECT_EQ(list->Levels[static_cast<size_t>(n)].path,
                      fs::relative(dir / "level.template.json", kGenerated).generic_string());
            std::string error;
            auto level = eng::Template::Load((dir / "level.template.json").string(), &error);
            ASSERT_NE(level, nullptr) << error;
            eng::GameObject* root = level->Instantiate(engine);
            auto* manager = root->GetComponent<CollectablesManager>();
            ASSERT_NE(manager, nullptr) << dir;
            std::map<std::string, size_t> perKind;
            // The layer name serves as the kind's name. A layer without objects adds no entry, so
            // no kind is expected for it.
            for (const auto& o : m.objects) perKind[o.layer]++;
            ASSERT_EQ(manager->collectableObjs.size(), perKind.size()) << dir;
            ASSERT_EQ(manager->SVitems.size(), perKind.size()) << dir;
            for (const CollectableObjs& kind : manager->collectableObjs) {
                // A kind the map does not know gets a new entry of 0 here, so its objects show up
                // as a mismatch.
                EXPECT_EQ(kind.AllObjs.size(), perKind[kind._typeName]) << dir << " " << kind._typeName;
                for (const Obj& o : kind.AllObjs) {
                    ASSERT_TRUE(o.obj && o.clickAbleObject) << dir;
                    // Holds both ways: each object of a doodle level has a coloured twin, and no
                    // object of another level has one.
                    EXPECT_EQ(o.clickAbleObject->ColorItem != nullptr, manager->ArtMode_ == ArtMode::DoodleArt) << dir;
                }
            }
            EXPECT_EQ(manager->SpecialItems.size(), m.specials.size()) << dir;
            EXPECT_EQ(manager->MaxToCollect, m.Prop("MaxToCollect").get<int>()) << dir;
            // Removes the level before the next one is created, so levels do not pile up in the
            // engine.
            engine.DestroyImmediate(root);
        }
    }
}

TEST(Content, EverySoundExists) {
    // Names listed by hand are joined with those found in the play scene's source; the set drops
    // the duplicates.
    std::set<std::string> names = {"TapOnObject",    "ObjectCollected", "WrongCollected", "CloudDissapear",
                                   "AreaUnlockSound", "BackorResum",     "mainMenuBarBtn", "OtherBtn",
                                   "RestartNContinueBtn", "SelectionBtn", "LevelWinSound",  "LevelFailSound",
                                   "TapToPlaySound", "BalloonPop",      "PopIn",          "Music"};
    // The raw string needs its own delimiter, because the pattern contains a closing bracket
    // followed by a quote, which would end a plain one.
    std::set<std::string> loaded = Matches(SourceText("src/game/scenes/PlayScene.cpp"), std::regex(R"re(Clip\("([^"]+)"\))re"));
    // Guards against an unreadable source file or a changed way of loading sounds, where the
    // search would find little and the test would prove nothing.
    ASSERT_GE(loaded.size(), 10u) << "the play scene's sound loads were not found";
    names.insert(loaded.begin(), loaded.end());
    for (const std::string& name : names) {
        fs::path p = kGenerated / "sounds" / (name + ".wav");
        ASSERT_TRUE(fs::exists(p)) << p;
        // A WAV header alone is far below 1000 bytes, so a file without sound data fails.
        EXPECT_GT(fs::file_size(p), 1000u) << p;
    }
}

TEST(Content, ThresholdFaultsFindUnreachableThresholds) {
    const std::vector<int> steps = {10, 25, 40, 60};
    struct Case {
        const char* what;
        Finish finish;
        LevelCounts counts;
        size_t faults;
    };
    // With 9, 30, 15 and 20 objects the totals are 9, 39, 54 and 74, so only the first threshold
    // is missed. With all 64 in the last area the totals are 0, 0, 0 and 64, and three are missed.
    // In the hard case 10 + 9 = 19 objects lie in the open areas, one short of 20, and the 30 in
    // area 2 do not count.
    const Case cases[] = {
        {"the generated basic layout", Finish::Thresholds, {{12, 17, 17, 18}, 0, 0}, 0},
        {"every threshold met exactly", Finish::Thresholds, {{10, 15, 15, 20}, 0, 0}, 0},
        {"area 0 one short, later areas make up for it", Finish::Thresholds, {{9, 30, 15, 20}, 0, 0}, 1},
        {"one short of completion", Finish::Thresholds, {{12, 17, 17, 13}, 0, 0}, 1},
        {"everything in the last area", Finish::Thresholds, {{0, 0, 0, 64}, 0, 0}, 3},
        {"target met", Finish::Target, {{10, 0, 0, 0}, 10, 0}, 0},
        {"target one short", Finish::Target, {{9, 0, 0, 0}, 10, 0}, 1},
        {"no target", Finish::Target, {{9, 0, 0, 0}, 0, 0}, 1},
        {"enough objects, too few in the open areas", Finish::TargetInOpenAreas, {{10, 9, 30, 0}, 20, 1}, 1},
        {"enough objects in the open areas", Finish::TargetInOpenAreas, {{10, 10, 0, 30}, 20, 1}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ThresholdFaults(c.finish, steps, c.counts).size(), c.faults) << c.what;
}

TEST(Content, QuadsOverlapOnlyWhenTheyShareArea) {
    auto square = [](double cx, double cy, double half, double degrees) {
        // The tap size is 0, so Corners uses the given size unchanged.
        return Corners(Placeholder{"", cx, cy, 2 * half, 2 * half, degrees, 0, json::array(), 0});
    };
    struct Case {
        const char* what;
        Quad a, b;
        bool overlap;
    };
    // The diamond at 2.3 reaches left to 2.3 - 1.41 = 0.89, inside the square's box. Along the
    // diagonal it begins at 3.25 - 1 = 2.25, beyond the square's corner at 1.41, so they are
    // apart. At 1.6 it begins at 1.26 and they overlap.
    const Case cases[] = {
        {"apart", square(0, 0, 1, 0), square(3, 0, 1, 0), false},
        {"sharing an edge", square(0, 0, 1, 0), square(2, 0, 1, 0), false},
        {"overlapping", square(0, 0, 1, 0), square(1.5, 0.5, 1, 0), true},
        {"one inside the other", square(0, 0, 2, 0), square(0.5, 0, 0.5, 0), true},
        // The diamond's bounding box overlaps the square's corner; the diamond does not.
        {"rotated, boxes overlap only", square(0, 0, 1, 0), square(2.3, 2.3, 1, 45), false},
        {"rotated, overlapping", square(0, 0, 1, 0), square(1.6, 1.6, 1, 45), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuadsOverlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which quad comes first.
        EXPECT_EQ(QuadsOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Content, BuiltLevelsOfEveryGameplaySceneCanBeFinished) {
    eng::Engine engine;
    engine.Service<eng::Assets>().SetGeneratedDir(kGenerated.string());
    auto lists = GameplayLists();
    // A list dropped from the settings would otherwise just be skipped without a failure.
    ASSERT_EQ(lists.size(), 5u) << "main: basic, premium, doodle; one list per challenge scene";
    for (const SceneList& scene : lists)
        ForEachBuiltLevel(engine, scene.list, [&](const fs::path& dir, CollectablesManager& manager) {
            // Counted from the live objects rather than the map, so this tests what the game will
            // really use.
            LevelCounts counts;
            counts.MaxToCollect = manager.MaxToCollect;
            counts.AreaNumber = manager.AreaNumber;
            for (const CollectableObjs& kind : manager.collectableObjs)
                for (const Obj& o : kind.AllObjs) {
                    ASSERT_TRUE(o.clickAbleObject) << dir;
                    int area = o.clickAbleObject->Area;
                    // Checked before the area is used as an index into the four counters.
                    ASSERT_TRUE(area >= 0 && area <= 3) << dir << " has an object in area " << area;
                    counts.perArea[static_cast<size_t>(area)]++;
                }
            // Each missed threshold becomes its own failure, so one run shows them all for a
            // level.
            for (const std::string& fault : ThresholdFaults(scene.finish, scene.toUnlockAera, counts))
                ADD_FAILURE() << scene.scene << ", " << dir << ": " << fault;
        });
}

TEST(Content, BuiltTapAreasAreLargeEnoughAndApart) {
    eng::Engine engine;
    engine.Service<eng::Assets>().SetGeneratedDir(kGenerated.string());
    for (const SceneList& scene : GameplayLists())
        ForEachBuiltLevel(engine, scene.list, [&](const fs::path& dir, CollectablesManager& manager) {
            // Each tap area is stored with a label for the messages. The quads are copies of the
            // corner positions, taken while the level is alive.
            std::vector<std::pair<std::string, Quad>> areas;
            for (const CollectableObjs& kind : manager.collectableObjs)
                for (const Obj& o : kind.AllObjs) {
                    auto* box = o.obj->GetComponent<eng::BoxCollider2D>();
                    // A hidden object without a collider stops the check of this level, since
                    // there would be no area to measure.
                    ASSERT_NE(box, nullptr) << dir << ": " << o.obj->name << " has no collider";
                    areas.emplace_back(kind._typeName + " " + std::to_string(o.id), WorldQuad(*box));
                }
            for (const auto& item : manager.SpecialItems) {
                ASSERT_TRUE(item) << dir;
                // Special items are held as components, so the collider is looked up through their
                // game object.
                auto* box = item->gameObject()->GetComponent<eng::BoxCollider2D>();
                ASSERT_NE(box, nullptr) << dir << ": special item " << item->ItemIndex << " has no collider";
                areas.emplace_back("special item " + std::to_string(item->ItemIndex), WorldQuad(*box));
            }
            for (size_t i = 0; i < areas.size(); ++i) {
                // 0.63 world units is 44 points on a phone showing 12 units over 844 points.
                EXPECT_GE(ShortSide(areas[i].second), 0.63) << dir << ": " << areas[i].first;
                // Pairs of different kinds, and of objects with special items, are compared as
                // well as those of one kind.
                for (size_t j = i + 1; j < areas.size(); ++j)
                    EXPECT_FALSE(QuadsOverlap(areas[i].second, areas[j].second))
                        << dir << ": the tap areas of " << areas[i].first << " and " << areas[j].first << " overlap";
            }
        });
}

TEST(Content, EveryInterfacePictureTheScenesNameExists) {
    eng::Engine engine;
    engine.Service<eng::Assets>().SetGeneratedDir(kGenerated.string());
    std::set<std::string> pictures;
    for (const auto& e : fs::directory_iterator(kSource / "src/game/scenes"))
        if (e.path().extension() == ".cpp") {
            // Finds string literals that begin with ui/ and end in .png; a path put together at
            // run time would not be seen. The quotes lie outside the group, so only the path is
            // collected.
            auto named = Matches(SourceText(fs::relative(e.path(), kSource)), std::regex(R"re("(ui/[^"]+\.png)")re"));
            pictures.insert(named.begin(), named.end());
        }
    // Keeps the test from passing on nothing if the scenes' sources move or name their pictures in
    // another way.
    ASSERT_GE(pictures.size(), 10u) << "the scenes' interface pictures were not found";
    for (const std::string& picture : pictures) {
        // Resolve gives an empty path for a picture it cannot find, which is reported by name
        // before the size is read.
        std::string file = engine.Service<eng::Assets>().Resolve(picture);
        ASSERT_FALSE(file.empty()) << picture << " is missing";
        EXPECT_GT(fs::file_size(file), 0u) << file;
    }
}

}  // namespace
