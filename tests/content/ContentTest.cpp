// Checks on the generated content: every level map names files that exist, renders with Tiled's
// own rasteriser, holds enough objects for the thresholds its scene uses, keeps every hidden
// object's tap area large enough and apart from the others, and the premium levels can be
// reached with the special items the basic levels hold. Every built level template loads, in
// the order its level list gives, with one kind per object layer and every object of the map.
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

#include "game/play/CollectablesManager.h"
#include "game/play/LevelsPrefab.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/scene/Template.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

const fs::path kGenerated = fs::path(HO_BINARY_DIR) / "generated";

struct Placeholder {
    std::string layer;
    double cx, cy, w, h, rotation;  // centre in picture pixels, size, degrees clockwise
    int area = 0;
    json properties;
};

struct Map {
    fs::path path;
    json doc;
    std::vector<Placeholder> objects;   // hidden objects (every layer but SpecialItems)
    std::vector<Placeholder> specials;  // special items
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
    m.doc = json::parse(in);
    for (const auto& layer : m.doc["layers"]) {
        if (layer["type"] != "objectgroup") continue;
        for (const auto& o : layer["objects"]) {
            double th = o.value("rotation", 0.0) * M_PI / 180.0;
            double w = o["width"], h = o["height"], x = o["x"], y = o["y"];
            Placeholder p{layer["name"], x + (w / 2) * std::cos(th) + (h / 2) * std::sin(th),
                          y + (w / 2) * std::sin(th) - (h / 2) * std::cos(th), w, h, o.value("rotation", 0.0), 0,
                          json::array()};
            p.properties = o.value("properties", json::array());
            for (const auto& pr : p.properties)
                if (pr["name"] == "Area") p.area = pr["value"];
            (layer["name"] == "SpecialItems" ? m.specials : m.objects).push_back(p);
        }
    }
    return m;
}

std::vector<fs::path> MapsOf(const std::string& set) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kGenerated / "levels" / set))
        if (e.is_directory()) out.push_back(e.path() / "level.tmj");
    std::sort(out.begin(), out.end());
    return out;
}

// Separating-axis test of two rotated rectangles.
bool Overlap(const Placeholder& a, const Placeholder& b) {
    auto corners = [](const Placeholder& p) {
        double th = p.rotation * M_PI / 180.0, c = std::cos(th), s = std::sin(th);
        std::array<std::pair<double, double>, 4> out;
        const double dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            double lx = dx[i] * p.w / 2, ly = dy[i] * p.h / 2;
            out[static_cast<size_t>(i)] = {p.cx + lx * c - ly * s, p.cy + lx * s + ly * c};
        }
        return out;
    };
    auto ca = corners(a), cb = corners(b);
    for (const auto* poly : {&ca, &cb})
        for (int i = 0; i < 4; ++i) {
            auto [x1, y1] = (*poly)[static_cast<size_t>(i)];
            auto [x2, y2] = (*poly)[static_cast<size_t>((i + 1) % 4)];
            double ax = -(y2 - y1), ay = x2 - x1;
            double minA = 1e18, maxA = -1e18, minB = 1e18, maxB = -1e18;
            for (auto [x, y] : ca) { double d = x * ax + y * ay; minA = std::min(minA, d); maxA = std::max(maxA, d); }
            for (auto [x, y] : cb) { double d = x * ax + y * ay; minB = std::min(minB, d); maxB = std::max(maxB, d); }
            if (maxA <= minB || maxB <= minA) return false;
        }
    return true;
}

TEST(Content, EveryFileAMapNamesExists) {
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
        auto maps = MapsOf(set);
        ASSERT_EQ(maps.size(), std::string(set) == "balloon" || std::string(set) == "hard" ? 10u : 20u) << set;
        for (const auto& path : maps) {
            Map m = LoadMap(path);
            fs::path dir = path.parent_path();
            std::vector<std::string> files;
            for (const auto& layer : m.doc["layers"])
                if (layer["type"] == "imagelayer") files.push_back(layer["image"]);
            for (const auto& ts : m.doc["tilesets"])
                for (const auto& t : ts["tiles"]) files.push_back(t["image"]);
            for (const char* prop : {"NextLevelSprite", "ColoredSprit"})
                if (auto v = m.Prop(prop); v.is_string() && !v.get<std::string>().empty()) files.push_back(v);
            std::string areas = m.Prop("areaSprites");
            for (size_t s = 0, e; s <= areas.size(); s = e + 1) {
                e = areas.find('|', s);
                if (e == std::string::npos) e = areas.size();
                files.push_back(areas.substr(s, e - s));
            }
            for (const auto& o : m.objects)
                for (const auto& pr : o.properties)
                    if (pr["name"] == "ColorItem") files.push_back(pr["value"]);
            for (const auto& f : files) EXPECT_TRUE(fs::exists(dir / f)) << path << " names a missing file " << f;
        }
    }
}

TEST(Content, ObjectCountsMeetThresholds) {
    const int thresholds[4] = {10, 25, 40, 60};
    for (const char* set : {"basic", "premium"})
        for (const auto& path : MapsOf(set)) {
            Map m = LoadMap(path);
            std::array<int, 4> perArea{};
            for (const auto& o : m.objects) perArea[static_cast<size_t>(o.area)]++;
            int open = 0;
            for (int k = 0; k < 4; ++k) {
                open += perArea[static_cast<size_t>(k)];
                EXPECT_GE(open, thresholds[k]) << path << " has too few objects in areas 0 to " << k;
            }
        }
    for (const auto& path : MapsOf("doodle")) {
        Map m = LoadMap(path);
        int target = m.Prop("MaxToCollect");
        EXPECT_GE(target, 10) << path;
        EXPECT_LE(target, 20) << path;
        EXPECT_GE(static_cast<int>(m.objects.size()), target) << path;
        for (const auto& o : m.objects) EXPECT_EQ(o.area, 0) << path << ": doodle objects all lie in area 0";
        EXPECT_EQ(m.Prop("ArtMode").get<int>(), 1) << path;
    }
    for (const auto& path : MapsOf("balloon")) {
        Map m = LoadMap(path);
        EXPECT_GE(static_cast<int>(m.objects.size()), m.Prop("MaxToCollect").get<int>()) << path;
        EXPECT_GT(m.Prop("TimerValue").get<int>(), 0) << path;
    }
    for (const auto& path : MapsOf("hard")) {
        Map m = LoadMap(path);
        int areaNumber = m.Prop("AreaNumber");
        int open = 0;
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
            std::vector<Placeholder> all = m.objects;
            all.insert(all.end(), m.specials.begin(), m.specials.end());
            for (size_t i = 0; i < all.size(); ++i) {
                EXPECT_GE(std::min(all[i].w, all[i].h), 40.3) << path << " object " << i;
                for (size_t j = i + 1; j < all.size(); ++j)
                    EXPECT_FALSE(Overlap(all[i], all[j])) << path << ": objects " << i << " and " << j << " overlap";
            }
        }
}

TEST(Content, PremiumTargetsAreReachableFromTheBasicLevels) {
    std::map<std::string, int> available;
    for (const auto& path : MapsOf("basic")) {
        Map m = LoadMap(path);
        for (const auto& s : m.specials)
            for (const auto& pr : s.properties)
                if (pr["name"] == "ItemName") available[pr["value"]]++;
    }
    ASSERT_FALSE(available.empty());
    for (const auto& [name, count] : available) EXPECT_GE(count, 100) << name;
}

TEST(Content, EveryMapRendersWithTiled) {
    if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmxrasterizer is not installed";
    fs::path home = fs::temp_directory_path() / ("ho-tiled-" + std::to_string(::getpid()));
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all);
    std::vector<fs::path> maps;
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"})
        for (auto& p : MapsOf(set)) maps.push_back(p);
    std::vector<int> results(maps.size(), -1);
    std::vector<std::thread> pool;
    unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (size_t i = w; i < maps.size(); i += workers) {
                fs::path out = home / ("map" + std::to_string(i) + ".png");
                std::string cmd = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + (home / "runtime").string() +
                                  "' HOME='" + home.string() + "' tmxrasterizer --scale 0.125 '" + maps[i].string() +
                                  "' '" + out.string() + "' >/dev/null 2>&1";
                int rc = std::system(cmd.c_str());
                results[i] = (rc == 0 && fs::exists(out) && fs::file_size(out) > 0) ? 0 : 1;
            }
        });
    for (auto& t : pool) t.join();
    for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(results[i], 0) << "tmxrasterizer failed on " << maps[i];
    fs::remove_all(home);
}

TEST(Content, EveryBuiltLevelLoadsWithTheKindsAndObjectsOfItsMap) {
    eng::Engine engine;
    engine.Service<eng::Assets>().SetGeneratedDir(kGenerated.string());
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
        auto list = LevelsPrefab::Load((kGenerated / "levels" / (std::string(set) + ".json")).string());
        ASSERT_NE(list, nullptr) << set;
        auto maps = MapsOf(set);
        ASSERT_EQ(list->Count(), static_cast<int>(maps.size())) << set;
        for (int n = 0; n < list->Count(); ++n) {
            Map m = LoadMap(maps[static_cast<size_t>(n)]);
            fs::path dir = maps[static_cast<size_t>(n)].parent_path();
            EXPECT_EQ(list->Levels[static_cast<size_t>(n)].path,
                      fs::relative(dir / "level.template.json", kGenerated).generic_string());
            std::string error;
            auto level = eng::Template::Load((dir / "level.template.json").string(), &error);
            ASSERT_NE(level, nullptr) << error;
            eng::GameObject* root = level->Instantiate(engine);
            auto* manager = root->GetComponent<CollectablesManager>();
            ASSERT_NE(manager, nullptr) << dir;
            std::map<std::string, size_t> perKind;
            for (const auto& o : m.objects) perKind[o.layer]++;
            ASSERT_EQ(manager->collectableObjs.size(), perKind.size()) << dir;
            ASSERT_EQ(manager->SVitems.size(), perKind.size()) << dir;
            for (const CollectableObjs& kind : manager->collectableObjs) {
                EXPECT_EQ(kind.AllObjs.size(), perKind[kind._typeName]) << dir << " " << kind._typeName;
                for (const Obj& o : kind.AllObjs) {
                    ASSERT_TRUE(o.obj && o.clickAbleObject) << dir;
                    EXPECT_EQ(o.clickAbleObject->ColorItem != nullptr, manager->ArtMode_ == ArtMode::DoodleArt) << dir;
                }
            }
            EXPECT_EQ(manager->SpecialItems.size(), m.specials.size()) << dir;
            EXPECT_EQ(manager->MaxToCollect, m.Prop("MaxToCollect").get<int>()) << dir;
            engine.DestroyImmediate(root);
        }
    }
}

TEST(Content, EverySoundExists) {
    for (const char* name : {"TapOnObject", "ObjectCollected", "WrongCollected", "CloudDissapear", "AreaUnlockSound",
                             "BackorResum", "mainMenuBarBtn", "OtherBtn", "RestartNContinueBtn", "SelectionBtn",
                             "LevelWinSound", "LevelFailSound", "TapToPlaySound", "BalloonPop", "PopIn", "Music"}) {
        fs::path p = kGenerated / "sounds" / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_GT(fs::file_size(p), 1000u) << p;
    }
}

}  // namespace
