// levelgen: generates the game's level sets from a seed: for every level a painted picture of
// four themed areas (background, scenery and decoys baked in), the hidden objects and special
// items as tile objects of a Tiled map, the area thumbnails, and for doodle levels the line-art
// picture with its coloured twin. Also rasterises the art and interface icons from OpenMoji and
// writes the level lists. The same seed always gives the same bytes.
//
//   levelgen OPENMOJI_DIR THEMES_JSON OUTPUT_DIR [SEED]
//
// Layout (see docs/content.md): 16 x 48 tiles of 64 px, four areas stacked from the bottom.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

constexpr int kTile = 64;          // pixels per tile and per world unit
constexpr int kMapW = 16;          // tiles
constexpr int kMapH = 48;          // tiles
constexpr int kPicW = kMapW * kTile;
constexpr int kPicH = kMapH * kTile;
constexpr int kBandH = kPicH / 4;  // one area
constexpr int kArtSize = 128;      // rasterised size of object pictures
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    Uint8 r, g, b;
};

Rgb ParseHex(const std::string& s) {
    unsigned v = 0;
    std::sscanf(s.c_str() + (s[0] == '#' ? 1 : 0), "%x", &v);
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v)};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb Shade(Rgb c, double f) {
    auto s = [f](Uint8 x) { return static_cast<Uint8>(std::clamp(std::lround(x * f), 0L, 255L)); };
    return {s(c.r), s(c.g), s(c.b)};
}

struct Place {
    std::string name;
    Rgb sky, ground;
    std::string pattern;
    std::vector<std::string> scenery, decoys;
};

struct Kind {
    std::string name, hex;
};

struct Themes {
    std::vector<Place> places;
    std::vector<Kind> kinds;
    std::vector<Kind> special;
    std::string balloon, cloud;
    std::vector<std::pair<std::string, std::string>> icons;
    std::vector<std::string> adjectives, nouns;
};

Themes LoadThemes(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    json j = json::parse(in);
    Themes t;
    for (auto& p : j["places"])
        t.places.push_back({p["name"], ParseHex(p["sky"]), ParseHex(p["ground"]), p["pattern"],
                            p["scenery"].get<std::vector<std::string>>(), p["decoys"].get<std::vector<std::string>>()});
    for (auto& k : j["kinds"]) t.kinds.push_back({k["name"], k["hex"]});
    for (auto& k : j["special"]) t.special.push_back({k["name"], k["hex"]});
    t.balloon = j["balloon"];
    t.cloud = j["cloud"];
    for (auto& [name, hex] : j["icons"].items()) t.icons.emplace_back(name, hex.get<std::string>());
    t.adjectives = j["levelNames"]["adjectives"].get<std::vector<std::string>>();
    t.nouns = j["levelNames"]["nouns"].get<std::vector<std::string>>();
    return t;
}

// Rasterised drawings shared by every canvas and thread, keyed by drawing, style and size.
class SurfaceCache {
public:
    ~SurfaceCache() {
        for (auto& [k, s] : surfaces_) SDL_FreeSurface(s);
    }
    template <class Make>
    SDL_Surface* Get(const std::string& key, Make make) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = surfaces_.find(key);
            if (it != surfaces_.end()) return it->second;
        }
        SDL_Surface* s = make();
        std::lock_guard<std::mutex> lock(mutex_);
        auto [it, inserted] = surfaces_.emplace(key, s);
        if (!inserted) SDL_FreeSurface(s);
        return it->second;
    }

private:
    std::mutex mutex_;
    std::map<std::string, SDL_Surface*> surfaces_;
};

SurfaceCache& Cache() {
    static SurfaceCache cache;
    return cache;
}

// Draws OpenMoji drawings on one canvas; sizes are rounded to 8 px so rasterisations are shared.
class Art {
public:
    Art(std::string dir, SDL_Renderer* r) : dir_(std::move(dir)), renderer_(r) {}
    ~Art() {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
    }
    SDL_Surface* LoadSurface(const std::string& hex, bool black, int size) const {
        std::string path = dir_ + (black ? "/black/svg/" : "/color/svg/") + hex + ".svg";
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) throw std::runtime_error("missing drawing " + path);
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size, size);
        SDL_RWclose(rw);
        if (!s) throw std::runtime_error("cannot render " + path + ": " + IMG_GetError());
        return s;
    }
    SDL_Texture* Texture(const std::string& hex, bool black, int size) {
        size = (size + 7) / 8 * 8;
        std::string key = hex + (black ? "b" : "c") + std::to_string(size);
        auto it = textures_.find(key);
        if (it != textures_.end()) return it->second;
        SDL_Surface* s = Cache().Get(key, [&] { return LoadSurface(hex, black, size); });
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures_[key] = t;
        return t;
    }

private:
    std::string dir_;
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
};

bool SavePng(SDL_Surface* s, const fs::path& path) {
    fs::create_directories(path.parent_path());
    if (IMG_SavePNG(s, path.string().c_str()) != 0) {
        std::fprintf(stderr, "levelgen: cannot write %s: %s\n", path.string().c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// A software canvas the pictures are painted on.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Fill(Rgb c, Uint8 a, const SDL_Rect& r) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, a);
        SDL_RenderFillRect(renderer, &r);
    }
    void Disc(double cx, double cy, double radius, Rgb c, Uint8 a) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, a);
        int r = static_cast<int>(radius);
        for (int dy = -r; dy <= r; ++dy) {
            int half = static_cast<int>(std::sqrt(std::max(0.0, radius * radius - dy * dy)));
            SDL_RenderDrawLine(renderer, static_cast<int>(cx) - half, static_cast<int>(cy) + dy,
                               static_cast<int>(cx) + half, static_cast<int>(cy) + dy);
        }
    }
    // The illustration is a background: blending onto it can leave an alpha of 252 to 254
    // (SDL rounds the destination's alpha down), which would make every reader blend it.
    void MakeOpaque() {
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = 255;  // RGBA32: alpha is the fourth byte
        }
        SDL_UnlockSurface(surface);
    }
    void Sprite(SDL_Texture* t, double cx, double cy, double size, double angle, Uint8 alpha = 255) {
        SDL_Rect dst{static_cast<int>(cx - size / 2), static_cast<int>(cy - size / 2), static_cast<int>(size),
                     static_cast<int>(size)};
        SDL_SetTextureAlphaMod(t, alpha);
        SDL_RenderCopyEx(renderer, t, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
        SDL_SetTextureAlphaMod(t, 255);
    }
};

struct Placed {
    double x, y;     // centre, picture pixels (y down)
    double radius;   // half-diagonal: no other hidden thing may come this close
};

bool Free(const std::vector<Placed>& placed, double x, double y, double radius) {
    for (const Placed& p : placed)
        if (std::hypot(p.x - x, p.y - y) < p.radius + radius) return false;
    return true;
}

// One hidden thing in a map: an object of a kind, a special item or a balloon.
struct Item {
    int gid;           // tile in the map's tileset
    double x, y;       // centre in picture pixels
    double size;       // pixels
    double rotation;   // degrees, clockwise
    int area;
    std::string tint;  // "#AARRGGBB" or empty
    std::string colorItem;  // doodle: coloured picture
    std::string itemName;   // special items
    int itemIndex = -1;
};

struct Layer {
    std::string name;
    std::vector<Item> items;
};

// Paints one area band: ground, pattern, scenery and decoys.
void PaintBand(Canvas& c, Art& art, const Place& place, int band, std::mt19937& rng, bool lineArt,
               const std::set<std::string>& exclude, Art* colourArt, Canvas* colourCanvas) {
    int top = kPicH - (band + 1) * kBandH;
    std::uniform_real_distribution<double> u(0, 1);
    Rgb paper{252, 248, 238};
    Rgb sky = lineArt ? paper : place.sky;
    Rgb ground = lineArt ? paper : place.ground;
    int horizon = top + kBandH * 30 / 100;
    auto paintBase = [&](Canvas& cv, Rgb skyC, Rgb groundC, bool lines) {
        for (int y = top; y < top + kBandH; ++y) {
            Rgb col = y < horizon ? Mix(Shade(skyC, 1.04), skyC, double(y - top) / (horizon - top))
                                  : Mix(groundC, Shade(groundC, 0.86), double(y - horizon) / (top + kBandH - horizon));
            cv.Fill(col, 255, {0, y, kPicW, 1});
        }
        Rgb ink = lines ? Rgb{60, 60, 60} : Shade(groundC, 0.82);
        Uint8 a = lines ? 90 : 110;
        std::mt19937 prng(static_cast<unsigned>(band * 7919 + place.name.size()));
        std::uniform_real_distribution<double> pu(0, 1);
        if (place.pattern == "tiles") {
            for (int y = horizon; y < top + kBandH; y += 64) cv.Fill(ink, a, {0, y, kPicW, 3});
            for (int x = 0; x < kPicW; x += 64) cv.Fill(ink, a, {x, horizon, 3, top + kBandH - horizon});
        } else if (place.pattern == "planks") {
            for (int y = horizon; y < top + kBandH; y += 40) cv.Fill(ink, a, {0, y, kPicW, 3});
            for (int y = horizon, row = 0; y < top + kBandH; y += 40, ++row)
                for (int x = (row % 2) * 90; x < kPicW; x += 180) cv.Fill(ink, a, {x, y, 3, 40});
        } else if (place.pattern == "grass") {
            for (int i = 0; i < 900; ++i) {
                int x = static_cast<int>(pu(prng) * kPicW);
                int y = horizon + static_cast<int>(pu(prng) * (top + kBandH - horizon));
                cv.Fill(lines ? ink : Shade(groundC, 0.75 + 0.2 * pu(prng)), a, {x, y, 3, 10});
            }
        } else if (place.pattern == "sand" || place.pattern == "snow") {
            for (int i = 0; i < 1400; ++i) {
                double x = pu(prng) * kPicW;
                double y = horizon + pu(prng) * (top + kBandH - horizon);
                cv.Disc(x, y, 1.5 + pu(prng) * 2, lines ? ink : Shade(groundC, 0.8 + 0.15 * pu(prng)), a);
            }
        } else if (place.pattern == "stone") {
            for (int y = horizon + 20; y < top + kBandH; y += 46)
                for (int x = (y / 46 % 2) * 30; x < kPicW; x += 62) {
                    cv.Disc(x, y, 21, ink, a);
                    cv.Disc(x, y, 18, lines ? paper : Shade(groundC, 0.95 + 0.08 * pu(prng)), 255);
                }
        } else if (place.pattern == "water") {
            for (int y = horizon; y < top + kBandH; y += 36)
                for (int x = 0; x < kPicW; x += 4) {
                    int yy = y + static_cast<int>(6 * std::sin((x + y) * 0.03));
                    cv.Fill(lines ? ink : Shade(groundC, 1.12), a, {x, yy, 4, 3});
                }
        }
        // A soft seam between areas.
        cv.Fill(lines ? ink : Shade(skyC, 0.9), 120, {0, top, kPicW, 4});
    };
    paintBase(c, sky, ground, lineArt);
    if (colourCanvas) paintBase(*colourCanvas, place.sky, place.ground, false);

    // Scenery: large drawings standing on the horizon and in the foreground.
    int sceneryCount = 4 + static_cast<int>(u(rng) * 2);
    for (int i = 0; i < sceneryCount; ++i) {
        const std::string& hex = place.scenery[static_cast<size_t>(rng() % place.scenery.size())];
        if (exclude.count(hex)) continue;
        double size = 190 + u(rng) * 120;
        double x = (i + 0.5) * kPicW / sceneryCount + (u(rng) - 0.5) * 80;
        double y = horizon - size * 0.15 + u(rng) * (kBandH * 0.55);
        c.Sprite(art.Texture(hex, lineArt, static_cast<int>(size)), x, y, size, (u(rng) - 0.5) * 10);
        if (colourCanvas) colourCanvas->Sprite(colourArt->Texture(hex, false, static_cast<int>(size)), x, y, size, 0);
    }
    // Decoys: small drawings strewn around, never of a kind hidden in this level.
    std::vector<std::string> pool;
    for (const auto& d : place.decoys)
        if (!exclude.count(d)) pool.push_back(d);
    int decoyCount = lineArt ? 26 : 46;
    for (int i = 0; i < decoyCount && !pool.empty(); ++i) {
        const std::string& hex = pool[static_cast<size_t>(rng() % pool.size())];
        double size = 52 + u(rng) * 40;
        double x = 30 + u(rng) * (kPicW - 60);
        double y = top + 30 + u(rng) * (kBandH - 60);
        double angle = (u(rng) - 0.5) * 70;
        c.Sprite(art.Texture(hex, lineArt, static_cast<int>(size)), x, y, size, angle);
        if (colourCanvas)
            colourCanvas->Sprite(colourArt->Texture(hex, false, static_cast<int>(size)), x, y, size, angle);
    }
}

struct LevelSpec {
    std::string set;         // basic, premium, doodle, balloon, hard
    int number;              // 0-based within the set
    bool doodle = false;
};

class Generator {
public:
    Generator(std::string moji, Themes themes, fs::path out, std::uint32_t seed)
        : moji_(std::move(moji)), themes_(std::move(themes)), out_(std::move(out)), seed_(seed) {}

    void Run() {
        Canvas scratch(8, 8);
        Art art(moji_, scratch.renderer);
        WriteArt();
        WriteIcons();
        std::vector<LevelSpec> specs;
        for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
            int count = (std::string(set) == "balloon" || std::string(set) == "hard") ? 10 : 20;
            json list = json::array();
            for (int n = 0; n < count; ++n) {
                specs.push_back({set, n, std::string(set) == "doodle"});
                list.push_back(LevelDir(specs.back()) + "/level.template.json");
            }
            WriteJson(out_ / "levels" / (std::string(set) + ".json"), json{{"Levels", list}});
        }
        // Levels are independent: paint them on all cores.
        std::atomic<size_t> next{0};
        std::mutex errorMutex;
        std::string error;
        unsigned workers = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&] {
                for (size_t i = next++; i < specs.size(); i = next++) {
                    try {
                        MakeLevel(specs[i]);
                    } catch (const std::exception& e) {
                        std::lock_guard<std::mutex> lock(errorMutex);
                        error = e.what();
                    }
                }
            });
        for (auto& t : pool) t.join();
        if (!error.empty()) throw std::runtime_error(error);
    }

private:
    std::string LevelDir(const LevelSpec& s) const {
        char buf[64];
        std::snprintf(buf, sizeof buf, "levels/%s/%02d", s.set.c_str(), s.number);
        return buf;
    }

    static void WriteJson(const fs::path& path, const json& j) {
        fs::create_directories(path.parent_path());
        std::ofstream o(path);
        o << j.dump(1, ' ') << '\n';
    }

    // Every drawing a level may use as a tile, rasterised once in both styles.
    void WriteArt() {
        std::set<std::string> hexes;
        for (const Kind& k : themes_.kinds) hexes.insert(k.hex);
        for (const Kind& k : themes_.special) hexes.insert(k.hex);
        hexes.insert(themes_.balloon);
        hexes.insert(themes_.cloud);
        for (const std::string& h : hexes)
            for (bool black : {false, true}) {
                fs::path p = out_ / "art" / (black ? "black" : "color") / (h + ".png");
                Canvas scratch(8, 8);
                Art art(moji_, scratch.renderer);
                SDL_Surface* s = art.LoadSurface(h, black, kArtSize);
                SavePng(s, p);
                SDL_FreeSurface(s);
            }
        fs::path cloud = out_ / "art" / "cloud.png";
        Canvas scratch(8, 8);
        Art art(moji_, scratch.renderer);
        SDL_Surface* s = art.LoadSurface(themes_.cloud, false, 512);
        SavePng(s, cloud);
        SDL_FreeSurface(s);
    }

    void WriteIcons() {
        Canvas scratch(8, 8);
        Art art(moji_, scratch.renderer);
        for (const auto& [name, hex] : themes_.icons) {
            SDL_Surface* s = art.LoadSurface(hex, false, 256);
            SavePng(s, out_ / "ui" / (name + ".png"));
            SDL_FreeSurface(s);
        }
        // The program's own icon, the magnifier, in the sizes desktops look for.
        auto magnifier = std::find_if(themes_.icons.begin(), themes_.icons.end(),
                                      [](const auto& icon) { return icon.first == "magnifier"; });
        if (magnifier == themes_.icons.end()) throw std::runtime_error("the themes name no magnifier icon");
        for (int size : {48, 64, 128, 256}) {
            const std::string dim = std::to_string(size) + "x" + std::to_string(size);
            SDL_Surface* s = art.LoadSurface(magnifier->second, false, size);
            SavePng(s, out_ / "icons" / "hicolor" / dim / "apps" / "hidden-objects.png");
            SDL_FreeSurface(s);
        }
    }

    std::string LevelName(const LevelSpec& s) const {
        size_t salt = s.set == "basic" ? 0 : s.set == "premium" ? 7 : s.set == "doodle" ? 13 : s.set == "hard" ? 3 : 11;
        const std::string& a = themes_.adjectives[(static_cast<size_t>(s.number) * 3 + salt) % themes_.adjectives.size()];
        const std::string& n = themes_.nouns[(static_cast<size_t>(s.number) * 7 + salt * 5) % themes_.nouns.size()];
        return a + " " + n;
    }

    void MakeLevel(const LevelSpec& spec) {
        std::mt19937 rng(seed_ ^ static_cast<std::uint32_t>(std::hash<std::string>{}(spec.set) * 31 + spec.number));
        std::uniform_real_distribution<double> u(0, 1);
        fs::path dir = out_ / LevelDir(spec);
        fs::create_directories(dir);

        // Four places: consecutive themes, shifted per level so neighbours differ.
        std::vector<const Place*> places;
        size_t start = (static_cast<size_t>(spec.number) * 5 + std::hash<std::string>{}(spec.set)) % themes_.places.size();
        for (size_t k = 0; k < 4; ++k) places.push_back(&themes_.places[(start + k * 3) % themes_.places.size()]);

        // Kinds: five for a picture level, three or four for doodles, one for balloons.
        std::vector<Kind> kinds;
        if (spec.set == "balloon") {
            kinds.push_back({"Balloon", themes_.balloon});
        } else {
            std::vector<Kind> pool = themes_.kinds;
            std::shuffle(pool.begin(), pool.end(), rng);
            size_t n = spec.doodle ? 3 + static_cast<size_t>(spec.number % 2) : 5;
            kinds.assign(pool.begin(), pool.begin() + static_cast<long>(n));
        }
        std::set<std::string> exclude;
        for (const Kind& k : kinds) exclude.insert(k.hex);
        for (const Kind& k : themes_.special) exclude.insert(k.hex);

        // Picture.
        Canvas canvas(kPicW, kPicH);
        Art art(moji_, canvas.renderer);
        std::unique_ptr<Canvas> colour;
        std::unique_ptr<Art> colourArt;
        if (spec.doodle) {
            colour = std::make_unique<Canvas>(kPicW, kPicH);
            colourArt = std::make_unique<Art>(moji_, colour->renderer);
        }
        for (int band = 0; band < 4; ++band)
            PaintBand(canvas, art, *places[static_cast<size_t>(band)], band, rng, spec.doodle, exclude, colourArt.get(),
                      colour.get());

        // Tileset: one tile per picture used by the map's objects.
        std::vector<std::string> tileImages;
        auto gidOf = [&](const std::string& image) {
            auto it = std::find(tileImages.begin(), tileImages.end(), image);
            if (it != tileImages.end()) return static_cast<int>(it - tileImages.begin()) + 1;
            tileImages.push_back(image);
            return static_cast<int>(tileImages.size());
        };
        auto artPath = [&](const std::string& hex, bool black) {
            return std::string("../../../art/") + (black ? "black/" : "color/") + hex + ".png";
        };

        // Counts per area.
        std::vector<int> perArea;
        int maxToCollect = 0, timer = 0, areaNumber = 0;
        if (spec.set == "basic" || spec.set == "premium") {
            perArea = {12, 17, 17, 18};
            maxToCollect = 60;
        } else if (spec.set == "doodle") {
            maxToCollect = 10 + (spec.number * 7) % 11;  // 10..20
            perArea = {maxToCollect + 4, 0, 0, 0};       // doodles: the whole picture is one area
        } else if (spec.set == "balloon") {
            maxToCollect = 15 + (spec.number % 4) * 5;
            perArea = {10, 10, 10, 10};
            timer = 60 + (spec.number % 3) * 30;
        } else {  // hard
            areaNumber = 1 + spec.number % 3;
            perArea = {12, 12, 12, 12};
            maxToCollect = 10 * (areaNumber + 1);
            timer = 90 + areaNumber * 45;
        }

        std::vector<Layer> layers;
        for (const Kind& k : kinds) layers.push_back({k.name, {}});
        std::vector<Placed> placed;
        const Rgb tints[] = {{255, 90, 90}, {90, 160, 255}, {120, 220, 110}, {255, 210, 70}, {200, 120, 255}};
        int kindCursor = 0;
        for (int area = 0; area < 4; ++area) {
            int top = kPicH - (area + 1) * kBandH;
            for (int i = 0; i < perArea[static_cast<size_t>(area)]; ++i) {
                const Kind& kind = kinds[static_cast<size_t>(kindCursor++ % static_cast<int>(kinds.size()))];
                double size = 72 + u(rng) * 14;
                double radius = size * 0.72;
                double x = 0, y = 0;
                bool ok = false;
                for (int attempt = 0; attempt < 400 && !ok; ++attempt) {
                    x = 50 + u(rng) * (kPicW - 100);
                    y = spec.doodle ? 60 + u(rng) * (kPicH - 120) : top + 56 + u(rng) * (kBandH - 112);
                    ok = Free(placed, x, y, radius);
                }
                if (!ok) throw std::runtime_error("no room for an object in " + LevelDir(spec));
                placed.push_back({x, y, radius});
                Item it;
                it.gid = gidOf(artPath(kind.hex, spec.doodle));
                it.x = x;
                it.y = y;
                it.size = size;
                it.rotation = u(rng) < 0.3 ? (u(rng) - 0.5) * 70 : 0;
                it.area = spec.doodle ? 0 : area;
                if (spec.set == "balloon") {
                    Rgb t = tints[static_cast<size_t>(i) % 5];
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "#ff%02x%02x%02x", t.r, t.g, t.b);
                    it.tint = buf;
                } else if (!spec.doodle && u(rng) < 0.15) {
                    it.tint = "#ffd8d0c8";  // a dusty look that blends into the clutter
                }
                if (spec.doodle) it.colorItem = artPath(kind.hex, false);
                layers[static_cast<size_t>(&kind - kinds.data())].items.push_back(it);
            }
        }
        // Special items: five of each name in basic levels, two in premium levels.
        Layer specials{"SpecialItems", {}};
        if (spec.set == "basic" || spec.set == "premium") {
            int each = spec.set == "basic" ? 5 : 2;
            int index = spec.set == "basic" ? 0 : 100;
            for (const Kind& k : themes_.special)
                for (int i = 0; i < each; ++i) {
                    int area = i % 4;
                    int top = kPicH - (area + 1) * kBandH;
                    double size = 64;
                    double x = 0, y = 0;
                    bool ok = false;
                    for (int attempt = 0; attempt < 400 && !ok; ++attempt) {
                        x = 50 + u(rng) * (kPicW - 100);
                        y = top + 56 + u(rng) * (kBandH - 112);
                        ok = Free(placed, x, y, size * 0.72);
                    }
                    if (!ok) throw std::runtime_error("no room for a special item in " + LevelDir(spec));
                    placed.push_back({x, y, size * 0.72});
                    Item it;
                    it.gid = gidOf(artPath(k.hex, false));
                    it.x = x;
                    it.y = y;
                    it.size = size;
                    it.rotation = 0;
                    it.area = area;
                    it.itemName = k.name;
                    it.itemIndex = index++;
                    specials.items.push_back(it);
                }
        }

        canvas.MakeOpaque();
        SavePng(canvas.surface, dir / "picture.png");
        if (colour) {
            colour->MakeOpaque();
            SavePng(colour->surface, dir / "colored.png");
        }
        // Area thumbnails and the level's thumbnail (shown as the previous level's next-level picture).
        SDL_Surface* source = colour ? colour->surface : canvas.surface;
        std::vector<std::string> areaSprites;
        for (int band = 0; band < 4; ++band) {
            SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, 256, 192, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Rect src{0, kPicH - (band + 1) * kBandH, kPicW, kBandH};
            SDL_BlitScaled(source, &src, t, nullptr);
            std::string name = "area" + std::to_string(band) + ".png";
            SavePng(t, dir / name);
            SDL_FreeSurface(t);
            areaSprites.push_back(name);
        }
        {
            SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, 256, 192, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Rect src{0, kPicH - kBandH, kPicW, kBandH};
            SDL_BlitScaled(source, &src, t, nullptr);
            SavePng(t, dir / "thumb.png");
            SDL_FreeSurface(t);
        }

        int count = (spec.set == "balloon" || spec.set == "hard") ? 10 : 20;
        LevelSpec next{spec.set, (spec.number + 1) % count, spec.doodle};
        std::string nextName = LevelName(next);
        std::string areaNames;
        for (size_t k = 0; k < 4; ++k) areaNames += (k ? "|" : "") + places[k]->name;
        std::string areaFiles;
        for (size_t k = 0; k < 4; ++k) areaFiles += (k ? "|" : "") + areaSprites[k];

        WriteMap(dir / "level.tmj", spec, LevelName(spec), nextName,
                 "../" + std::string(next.number < 10 ? "0" : "") + std::to_string(next.number) + "/thumb.png",
                 maxToCollect, timer, areaNumber, areaNames, areaFiles, tileImages, layers, specials);
    }

    static json Prop(const std::string& name, const std::string& type, const json& value) {
        return json{{"name", name}, {"type", type}, {"value", value}};
    }

    void WriteMap(const fs::path& path, const LevelSpec& spec, const std::string& name, const std::string& nextName,
                  const std::string& nextSprite, int maxToCollect, int timer, int areaNumber,
                  const std::string& areaNames, const std::string& areaFiles,
                  const std::vector<std::string>& tileImages, const std::vector<Layer>& layers,
                  const Layer& specials) const {
        json map;
        map["type"] = "map";
        map["version"] = "1.8";
        map["tiledversion"] = "1.8.2";
        map["orientation"] = "orthogonal";
        map["renderorder"] = "right-down";
        map["infinite"] = false;
        map["width"] = kMapW;
        map["height"] = kMapH;
        map["tilewidth"] = kTile;
        map["tileheight"] = kTile;
        json props = json::array();
        props.push_back(Prop("ArtMode", "int", spec.doodle ? 1 : 0));
        props.push_back(Prop("AreaNumber", "int", areaNumber));
        props.push_back(Prop("ColoredSprit", "file", spec.doodle ? "colored.png" : ""));
        props.push_back(Prop("CrLevelName", "string", name));
        props.push_back(Prop("MaxToCollect", "int", maxToCollect));
        props.push_back(Prop("NextLevelName", "string", nextName));
        props.push_back(Prop("NextLevelSprite", "file", nextSprite));
        props.push_back(Prop("TimerValue", "int", timer));
        props.push_back(Prop("areaNames", "string", areaNames));
        props.push_back(Prop("areaSprites", "string", areaFiles));
        map["properties"] = props;

        json tiles = json::array();
        for (size_t i = 0; i < tileImages.size(); ++i)
            tiles.push_back({{"id", i}, {"image", tileImages[i]}, {"imagewidth", kArtSize}, {"imageheight", kArtSize}});
        map["tilesets"] = json::array({json{{"firstgid", 1},
                                            {"name", "objects"},
                                            {"columns", 0},
                                            {"grid", {{"orientation", "orthogonal"}, {"width", 1}, {"height", 1}}},
                                            {"margin", 0},
                                            {"spacing", 0},
                                            {"tilecount", tileImages.size()},
                                            {"tilewidth", kArtSize},
                                            {"tileheight", kArtSize},
                                            {"tiles", tiles}}});

        json jl = json::array();
        int layerId = 1, objectId = 1;
        jl.push_back({{"id", layerId++}, {"name", "Illustration"}, {"type", "imagelayer"}, {"image", "picture.png"},
                      {"x", 0}, {"y", 0}, {"offsetx", 0}, {"offsety", 0}, {"opacity", 1}, {"visible", true}});
        auto objectLayer = [&](const Layer& layer) {
            json objs = json::array();
            for (const Item& it : layer.items) {
                // Tile objects are anchored bottom-left and rotate clockwise about that corner:
                // place the anchor so the tile's centre lands on the item's centre.
                double th = it.rotation * kPi / 180.0, w = it.size, h = it.size;
                double ax = it.x - (w / 2) * std::cos(th) - (h / 2) * std::sin(th);
                double ay = it.y - (w / 2) * std::sin(th) + (h / 2) * std::cos(th);
                json p = json::array();
                p.push_back(Prop("Area", "int", it.area));
                if (!it.colorItem.empty()) p.push_back(Prop("ColorItem", "file", it.colorItem));
                if (!it.itemName.empty()) {
                    p.push_back(Prop("ItemIndex", "int", it.itemIndex));
                    p.push_back(Prop("ItemName", "string", it.itemName));
                }
                if (!it.tint.empty()) p.push_back(Prop("Tint", "color", it.tint));
                objs.push_back({{"id", objectId++}, {"gid", it.gid}, {"name", ""}, {"type", ""},
                                {"x", std::round(ax * 100) / 100}, {"y", std::round(ay * 100) / 100},
                                {"width", std::round(w * 100) / 100}, {"height", std::round(h * 100) / 100},
                                {"rotation", std::round(it.rotation * 100) / 100}, {"visible", true},
                                {"properties", p}});
            }
            jl.push_back({{"id", layerId++}, {"name", layer.name}, {"type", "objectgroup"}, {"draworder", "index"},
                          {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}, {"objects", objs}});
        };
        for (const Layer& l : layers) objectLayer(l);
        if (!specials.items.empty()) objectLayer(specials);
        map["layers"] = jl;
        map["nextlayerid"] = layerId;
        map["nextobjectid"] = objectId;
        std::ofstream o(path);
        o << map.dump(1, ' ') << '\n';
    }

    std::string moji_;
    Themes themes_;
    fs::path out_;
    std::uint32_t seed_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: levelgen OPENMOJI_DIR THEMES_JSON OUTPUT_DIR [SEED]\n");
        return 2;
    }
    std::uint32_t seed = argc == 5 ? static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)) : 20261223u;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "levelgen: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    try {
        Generator g(argv[1], LoadThemes(argv[2]), argv[3], seed);
        g.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        rc = 1;
    }
    SDL_Quit();
    return rc;
}
