// contentmetrics: measures how well every generated level hides its objects, from the files a
// level is made of (its Tiled map, its picture and the drawings its tiles show). For every
// level and area: the objects' visible size at the default zoom as a share of the screen's
// width, decoys per object, the share of each object's pixels that cover pieces hide, its
// camouflage (CIE ΔE 2000 between its mean colour and the ring of the scene round it, and the
// edge density of that ring), whether it can be brought clear of the interface within its
// area's camera bounds, the tap-area rule, the candidate places per object (each measured as
// the object there) and whether every kind, decoy and scenery piece belongs to the level's
// theme, and how sharp the level shows on that phone: the picture's pixels per world unit (of
// its tiles where the game shows it from tiles) and how many times each is magnified at the
// default and the closest zoom, and the same for every drawing shown as a sprite (scenery
// pieces, decoys, objects, special items and cover pieces). Writes the figures as JSON (read by the content
// tests) and a Markdown table per level set.
//
//   contentmetrics GENERATED_DIR THEMES_JSON SCENES_DIR OUT.json OUT.md
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/ScenePixels.h"
#include "common/SceneView.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinTap = 40.3;  // pixels of the map: 44 points at the default zoom

scenepx::Image LoadImage(const fs::path& path) {
    SDL_Surface* s = IMG_Load(path.string().c_str());
    if (!s) throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    scenepx::Image img;
    img.w = rgba->w;
    img.h = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.w) * img.h * 4);
    for (int y = 0; y < img.h; ++y)
        std::copy_n(static_cast<Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(img.w) * 4,
                    &img.rgba[static_cast<size_t>(y) * img.w * 4]);
    SDL_FreeSurface(rgba);
    return img;
}

// A tile object of the map as a placement in picture pixels.
struct Thing {
    std::string layer, image;
    scenepx::Placement at;
    double tapSize = 0;
    int area = 0;
    std::vector<std::pair<double, double>> places;  // every place it may show at (centres), its own first
    bool baked = false;  // painted into the picture already
};

struct Scene {
    json map;
    fs::path dir;
    fs::path picture;            // the Illustration layer's image: the whole picture
    fs::path tiles;              // its tile folder when the game shows it from tiles, else empty
    int tileColumns = 0, tileRows = 0;
    std::vector<Thing> scenery, decoys, targets, specials, covers;
    std::map<std::string, scenepx::Image> images;  // by tile image path
};

json Prop(const json& props, const std::string& name) {
    for (const auto& p : props)
        if (p["name"] == name) return p["value"];
    return nullptr;
}

Scene LoadScene(const fs::path& mapPath) {
    Scene sc;
    sc.dir = mapPath.parent_path();
    std::ifstream in(mapPath);
    sc.map = json::parse(in);
    std::map<int, std::string> tiles;
    for (const auto& ts : sc.map["tilesets"])
        for (const auto& t : ts["tiles"]) tiles[ts["firstgid"].get<int>() + t["id"].get<int>()] = t["image"];
    for (const auto& layer : sc.map["layers"]) {
        if (layer["type"] == "imagelayer" && layer["name"] == "Illustration") {
            sc.picture = sc.dir / layer["image"].get<std::string>();
            json props = layer.value("properties", json::array());
            if (json tiles = Prop(props, "Tiles"); tiles.is_string()) {
                sc.tiles = sc.dir / tiles.get<std::string>();
                sc.tileColumns = Prop(props, "TileColumns").get<int>();
                sc.tileRows = Prop(props, "TileRows").get<int>();
            }
        }
        if (layer["type"] != "objectgroup") continue;
        std::string name = layer["name"];
        bool baked = Prop(layer.value("properties", json::array()), "Baked") == true;
        for (const auto& o : layer["objects"]) {
            std::uint32_t gid = o["gid"];
            Thing t;
            t.layer = name;
            t.image = tiles.at(static_cast<int>(gid & 0x0fffffffu));
            if (!sc.images.count(t.image)) sc.images[t.image] = LoadImage(sc.dir / t.image);
            double th = o.value("rotation", 0.0) * kPi / 180.0, w = o["width"], h = o["height"];
            double x = o["x"], y = o["y"];
            t.at.cx = x + (w / 2) * std::cos(th) + (h / 2) * std::sin(th);
            t.at.cy = y + (w / 2) * std::sin(th) - (h / 2) * std::cos(th);
            t.at.size = w;
            if (h != w) t.at.height = h;  // a drawing cut to its opaque box
            t.at.rotation = o.value("rotation", 0.0);
            t.at.flipX = (gid & 0x80000000u) != 0;
            json props = o.value("properties", json::array());
            t.area = Prop(props, "Area").is_number() ? Prop(props, "Area").get<int>() : 0;
            if (Prop(props, "TapSize").is_number()) t.tapSize = Prop(props, "TapSize");
            t.places.emplace_back(t.at.cx, t.at.cy);
            if (json places = Prop(props, "Places"); places.is_string()) {
                std::stringstream list(places.get<std::string>());
                std::string item;
                while (std::getline(list, item, ';')) {
                    double px = 0, py = 0;
                    if (std::sscanf(item.c_str(), "%lf,%lf", &px, &py) != 2)
                        throw std::runtime_error(mapPath.string() + ": Places holds \"" + item + "\"");
                    t.places.emplace_back(px, py);
                }
            }
            if (json tint = Prop(props, "Tint"); tint.is_string()) {
                unsigned v = 0;
                std::sscanf(tint.get<std::string>().c_str() + 1, "%x", &v);
                t.at.tint[0] = ((v >> 16) & 255) / 255.0;
                t.at.tint[1] = ((v >> 8) & 255) / 255.0;
                t.at.tint[2] = (v & 255) / 255.0;
            }
            t.baked = baked;
            if (name == "Scenery") sc.scenery.push_back(t);
            else if (name == "Decoys") sc.decoys.push_back(t);
            else if (name == "Cover") sc.covers.push_back(t);
            else if (name == "SpecialItems") sc.specials.push_back(t);
            else sc.targets.push_back(t);
        }
    }
    for (auto* list : {&sc.scenery, &sc.decoys, &sc.targets, &sc.specials, &sc.covers})
        for (Thing& t : *list) t.at.art = &sc.images.at(t.image);
    return sc;
}

// Draws a placement onto the picture the way the game's sprite renderer does: alpha blended,
// colour multiplied by its tint.
void Draw(scenepx::Image& pic, const scenepx::Placement& p) {
    double th = p.rotation * kPi / 180.0, c = std::fabs(std::cos(th)), s = std::fabs(std::sin(th));
    double halfX = (p.size * c + p.Height() * s) / 2, halfY = (p.size * s + p.Height() * c) / 2;
    int x0 = std::max(0, static_cast<int>(p.cx - halfX)), x1 = std::min(pic.w - 1, static_cast<int>(p.cx + halfX) + 1);
    int y0 = std::max(0, static_cast<int>(p.cy - halfY)), y1 = std::min(pic.h - 1, static_cast<int>(p.cy + halfY) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const std::uint8_t* s = scenepx::Sample(p, x + 0.5, y + 0.5);
            if (!s || s[3] == 0) continue;
            std::uint8_t* d = &pic.rgba[(static_cast<size_t>(y) * pic.w + x) * 4];
            double a = s[3] / 255.0;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::lround(d[c] * (1 - a) + s[c] * p.tint[c] * a));
        }
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

struct View {
    std::vector<sceneview::Rect> bounds;  // per open-area index, 4: the whole picture
    double minZoom = 0, defaultFov = 0;
    std::vector<double> maxFovs;
};

View LoadView(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    json j = json::parse(in);
    const json& play = j.contains("play") ? j["play"] : j;
    View v;
    for (const auto& b : play["bounds"]) v.bounds.push_back({b["minX"], b["minY"], b["maxX"], b["maxY"]});
    v.maxFovs = play["maxFOVs"].get<std::vector<double>>();
    v.minZoom = play["minZoom"];
    v.defaultFov = play.value("defaultFOV", 6.0);
    return v;
}

class Metrics {
public:
    Metrics(fs::path generated, const json& themes, fs::path scenes) : generated_(std::move(generated)) {
        for (const auto& t : themes["themes"]) AddTheme(t);
        AddTheme(themes["balloonTheme"]);
        main_ = LoadView(scenes / "main.json");
        easy_ = LoadView(scenes / "easy_challenge.json");
        hard_ = LoadView(scenes / "hard_challenge.json");
    }

    json Run() {
        json out = json::object();
        json levels = json::array();
        for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
            std::vector<fs::path> maps;
            for (const auto& e : fs::directory_iterator(generated_ / "levels" / set))
                if (e.is_directory() && fs::exists(e.path() / "level.tmj")) maps.push_back(e.path() / "level.tmj");
            std::sort(maps.begin(), maps.end());
            for (const fs::path& m : maps) levels.push_back(Level(set, m));
        }
        out["levels"] = levels;
        return out;
    }

private:
    void AddTheme(const json& t) {
        std::set<std::string>& kinds = kinds_[t["name"]];
        std::set<std::string>& decoys = decoys_[t["name"]];
        std::set<std::string>& scenery = scenery_[t["name"]];
        for (const auto& k : t["kinds"]) kinds.insert(k["hex"].get<std::string>());
        for (const auto& d : t["decoys"]) decoys.insert(d.get<std::string>());
        for (const auto& p : t["scenery"]) scenery.insert(p.get<std::string>());
    }

    static std::string HexOf(const std::string& image) { return fs::path(image).stem().string(); }

    json Level(const std::string& set, const fs::path& mapPath) {
        Scene sc = LoadScene(mapPath);
        const json& props = sc.map["properties"];
        bool doodle = Prop(props, "ArtMode") == 1;
        const View& view = set == "balloon" ? easy_ : set == "hard" ? hard_ : main_;
        double ppu = sc.map["tilewidth"].get<double>();
        double mapW = sc.map["width"].get<double>(), mapH = sc.map["height"].get<double>();
        // The scene as the player sees it: picture, scenery, decoys, objects, special items, cover.
        if (sc.picture.empty()) throw std::runtime_error(mapPath.string() + ": no Illustration image layer");
        scenepx::Image pic = LoadImage(sc.picture);
        if (pic.w != static_cast<int>(mapW * ppu)) throw std::runtime_error(mapPath.string() + ": picture size");
        for (auto* list : {&sc.scenery, &sc.decoys, &sc.targets, &sc.specials, &sc.covers})
            for (const Thing& t : *list)
                if (!t.baked) Draw(pic, t.at);
        std::vector<const scenepx::Placement*> covers;
        for (const Thing& c : sc.covers) covers.push_back(&c.at);

        const double screenW = 2 * view.defaultFov * sceneview::kAspect * ppu;  // pixels of the map
        json level;
        // Sharpness: screen pixels per world unit at the default and the closest zoom against
        // the picture's pixels per unit as the game shows it (what is painted into it: the
        // backdrop, and what a baked layer holds), and each sprite's drawing's, along either side.
        const double defaultScreen = sceneview::kScreenHeight / (2 * view.defaultFov);
        const double closestScreen = sceneview::kScreenHeight / (2 * view.minZoom);
        double picturePerUnit = pic.w / mapW;
        if (!sc.tiles.empty()) {
            scenepx::Image tile = LoadImage(sc.tiles / "0_0.png");
            picturePerUnit = tile.w * sc.tileColumns / mapW;
            if (std::fabs(tile.h * sc.tileRows / mapH - picturePerUnit) > 1e-9)
                throw std::runtime_error(mapPath.string() + ": the tiles do not cut the map into equal squares");
        }
        level["picturePixelsPerUnit"] = picturePerUnit;
        level["pictureMagnification"] = {{"default", defaultScreen / picturePerUnit},
                                         {"closest", closestScreen / picturePerUnit}};
        double spriteMost = 0;
        for (const auto* list : {&sc.scenery, &sc.targets, &sc.specials, &sc.covers, &sc.decoys})
            for (const Thing& t : *list)
                if (!t.baked)
                    spriteMost = std::max({spriteMost, t.at.size / ppu * closestScreen / t.at.art->w,
                                           t.at.Height() / ppu * closestScreen / t.at.art->h});
        level["spriteMagnificationClosest"] = spriteMost;
        level["set"] = set;
        level["dir"] = fs::relative(sc.dir, generated_).generic_string();
        level["name"] = Prop(props, "CrLevelName");
        std::string theme = Prop(props, "Theme").is_string() ? Prop(props, "Theme").get<std::string>() : "";
        level["theme"] = theme;
        json targets = json::array();
        std::array<int, 4> perArea{}, decoysPerArea{};
        int fitFaults = 0;
        // Every place an object may show at is measured as the object there.
        std::vector<Thing> placed;
        for (const Thing& object : sc.targets) {
            perArea[static_cast<size_t>(object.area)]++;
            for (size_t k = 0; k < object.places.size(); ++k) {
                Thing at = object;
                std::tie(at.at.cx, at.at.cy) = object.places[k];
                placed.push_back(at);
            }
        }
        for (const Thing& t : placed) {
            json r;
            r["kind"] = t.layer;
            r["area"] = t.area;
            auto pixels = scenepx::OpaquePixels(t.at, pic.w, pic.h);
            int x0 = pic.w, x1 = -1, y0 = pic.h, y1 = -1;
            for (auto [x, y] : pixels) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            double visible = pixels.empty() ? 0 : std::max(x1 - x0 + 1, y1 - y0 + 1);
            r["visible"] = visible / screenW;
            std::vector<const scenepx::Placement*> near;
            for (const auto* c : covers)
                if (std::hypot(c->cx - t.at.cx, c->cy - t.at.cy) < c->size + t.at.size) near.push_back(c);
            r["covered"] = scenepx::CoveredShare(t.at, near, pic.w, pic.h);
            scenepx::Ring ring = scenepx::RingAround(pic, t.at, t.at.size * 0.5);
            r["deltaE"] = scenepx::DeltaE2000(scenepx::SeenColour(pic, t.at, doodle), ring.mean);
            r["edges"] = ring.edges;
            // Reachable: the drawing's box in world units, within the bounds of its area.
            sceneview::Rect box{x0 / ppu - mapW / 2, mapH / 2 - (y1 + 1) / ppu, (x1 + 1) / ppu - mapW / 2, mapH / 2 - y0 / ppu};
            size_t index = doodle ? 4 : static_cast<size_t>(std::min(t.area, 3));
            if (set == "hard") index = static_cast<size_t>(std::max(t.area, Prop(props, "AreaNumber").get<int>()));
            index = std::min(index, view.bounds.size() - 1);
            r["reachable"] = sceneview::Reachable(box, view.bounds[index], view.minZoom, view.maxFovs[index]);
            r["places"] = t.places.size();
            if (!kinds_[theme].count(HexOf(t.image)) && set != "balloon") ++fitFaults;
            targets.push_back(r);
        }
        for (const auto* list : {&sc.decoys, &sc.covers})
            for (const Thing& d : *list) {
                decoysPerArea[static_cast<size_t>(std::clamp(d.area, 0, 3))]++;
                if (!decoys_[theme].count(HexOf(d.image))) ++fitFaults;
            }
        for (const Thing& piece : sc.scenery)
            if (!scenery_[theme].count(HexOf(piece.image))) ++fitFaults;
        // Tap areas: at least a finger wide and apart (rotated squares: their circumscribed
        // circles apart is enough, their inscribed circles overlapping a fault).
        int tapFaults = 0;
        std::vector<const Thing*> taps;
        for (const Thing& t : placed) taps.push_back(&t);
        for (const Thing& t : sc.specials) taps.push_back(&t);
        for (size_t i = 0; i < taps.size(); ++i) {
            double side = std::max(taps[i]->at.size, taps[i]->tapSize);
            if (side < kMinTap) ++tapFaults;
            for (size_t j = i + 1; j < taps.size(); ++j) {
                double other = std::max(taps[j]->at.size, taps[j]->tapSize);
                if (std::hypot(taps[i]->at.cx - taps[j]->at.cx, taps[i]->at.cy - taps[j]->at.cy) < (side + other) / 2) ++tapFaults;
            }
        }
        json areas = json::array();
        for (size_t a = 0; a < 4; ++a)
            if (perArea[a] > 0)
                areas.push_back({{"area", a}, {"targets", perArea[a]}, {"decoys", decoysPerArea[a]},
                                 {"decoysPerTarget", static_cast<double>(decoysPerArea[a]) / perArea[a]}});
        if (doodle) {  // one area: every decoy of the picture counts for it
            int all = 0;
            for (int d : decoysPerArea) all += d;
            areas = json::array({{{"area", 0}, {"targets", perArea[0]}, {"decoys", all},
                                  {"decoysPerTarget", static_cast<double>(all) / std::max(1, perArea[0])}}});
        }
        level["areas"] = areas;
        level["targets"] = targets;
        level["tapFaults"] = tapFaults;
        level["themeFaults"] = fitFaults;
        return level;
    }

    fs::path generated_;
    std::map<std::string, std::set<std::string>> kinds_, decoys_, scenery_;
    View main_, easy_, hard_;
};

// One row per level set: the spread of each figure over its levels' objects.
std::string Table(const json& metrics) {
    std::ostringstream md;
    md << "| Set | Levels | Visible size, % of width (min / median / max) | Decoys per object (least area) | "
          "Covered 10–60 % | Most covered | ΔE 2000 (median) | ΔE under 25 | Edge density (median) | Reachable | "
          "Tap faults | Places per object | Theme faults | Picture px per unit | Picture magnified, default / "
          "closest | Sprites magnified, closest (most) |\n";
    md << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
        std::vector<double> visible, covered, de, edges;
        double leastDecoys = 1e9, leastPerUnit = 1e9, pictureDefault = 0, pictureClosest = 0, spriteMost = 0;
        int levels = 0, reachable = 0, targets = 0, tapFaults = 0, themeFaults = 0, places = 1 << 30;
        for (const auto& l : metrics["levels"]) {
            if (l["set"] != set) continue;
            ++levels;
            leastPerUnit = std::min(leastPerUnit, l["picturePixelsPerUnit"].get<double>());
            pictureDefault = std::max(pictureDefault, l["pictureMagnification"]["default"].get<double>());
            pictureClosest = std::max(pictureClosest, l["pictureMagnification"]["closest"].get<double>());
            spriteMost = std::max(spriteMost, l["spriteMagnificationClosest"].get<double>());
            tapFaults += l["tapFaults"].get<int>();
            themeFaults += l["themeFaults"].get<int>();
            for (const auto& a : l["areas"]) leastDecoys = std::min(leastDecoys, a["decoysPerTarget"].get<double>());
            for (const auto& t : l["targets"]) {
                ++targets;
                visible.push_back(t["visible"].get<double>() * 100);
                covered.push_back(t["covered"].get<double>());
                de.push_back(t["deltaE"].get<double>());
                edges.push_back(t["edges"].get<double>());
                reachable += t["reachable"].get<bool>();
                places = std::min(places, t["places"].get<int>());
            }
        }
        if (!levels) continue;
        auto share = [&](auto pred, const std::vector<double>& v) {
            return 100.0 * static_cast<double>(std::count_if(v.begin(), v.end(), pred)) / static_cast<double>(v.size());
        };
        char row[512];
        std::snprintf(row, sizeof row,
                      "| %s | %d | %.1f / %.1f / %.1f | %.1f | %.0f %% | %.0f %% | %.1f | %.0f %% | %.2f | %d of %d | %d | %d | %d "
                      "| %.0f | %.2f / %.2f | %.2f |\n",
                      set, levels, Quantile(visible, 0), Median(visible), Quantile(visible, 1), leastDecoys,
                      share([](double c) { return c >= 0.1 && c <= 0.6; }, covered), Quantile(covered, 1) * 100, Median(de),
                      share([](double d) { return d < 25; }, de), Median(edges), reachable, targets, tapFaults, places,
                      themeFaults, leastPerUnit, pictureDefault, pictureClosest, spriteMost);
        md << row;
    }
    return md.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: contentmetrics GENERATED_DIR THEMES_JSON SCENES_DIR OUT.json OUT.md\n");
        return 2;
    }
    try {
        std::ifstream in(argv[2]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
        json themes = json::parse(in);
        Metrics m(argv[1], themes, argv[3]);
        json metrics = m.Run();
        std::ofstream(argv[4]) << metrics.dump(1) << '\n';
        std::ofstream(argv[5]) << Table(metrics);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentmetrics: %s\n", e.what());
        return 1;
    }
    return 0;
}
