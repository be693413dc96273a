// levelgen: generates the game's level sets from a seed. Every level shows one themed place
// (content/themes.json) through its four areas: a painted backdrop per area (wall and floor or
// sky, horizon and ground) with large scenery pieces standing on it in depth, the decoys of the
// theme behind the hidden objects and, in front of many of them, cover pieces hiding a part of
// each, all of them sprites drawn from the art. Hidden objects are small, placed where their
// surroundings look most like them, some tinted or turned, with a tap area a finger's width
// wide; the special items and, for doodle levels, the line-art picture with its coloured twin
// complete the Tiled map. Also rasterises the art and interface icons from OpenMoji and writes
// the level lists. The same seed always gives the same bytes.
//
//   levelgen OPENMOJI_DIR THEMES_JSON OUTPUT_DIR [SEED]
//
// Layout (see docs/content.md): 16 x 48 tiles of 64 px, four areas stacked from the bottom; the
// pictures are painted at twice the map's pixels and cut into tiles for the game.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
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
#include <tuple>
#include <vector>

#include "common/ScenePixels.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

constexpr int kTile = 64;          // pixels per tile and per world unit
constexpr int kMapW = 16;          // tiles
constexpr int kMapH = 48;          // tiles
constexpr int kPicW = kMapW * kTile;
constexpr int kPicH = kMapH * kTile;
constexpr int kBandH = kPicH / 4;  // one area
constexpr int kPicScale = 2;       // picture pixels per map pixel: 128 per world unit
constexpr int kPictureTile = 512;  // side of one tile of a level picture, picture pixels
constexpr int kArtSize = 512;      // rasterised size of object and decoy pictures
// Scenery pieces are drawn larger than anything else: their art is rasterised at this size and
// cut to its opaque box, and no piece is made larger than kSceneryMost map pixels, where that
// art is magnified 1.5 times at the closest zoom (506 screen pixels a world unit on a phone
// 1170 pixels wide).
constexpr int kSceneryArt = 1024;
constexpr double kSceneryMost = 1.5 * kSceneryArt / 506.0 * kTile;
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

// One area of a themed place: indoor (wall over floor) or outdoor (sky, far scenery, ground).
struct AreaStyle {
    std::string name;
    bool indoor = false;
    Rgb top, bottom;      // sky or wall; ground or floor
    std::string pattern;  // ground or floor texture
    std::string far;      // outdoor: what lies on the horizon; indoor: the wall's pattern
};

struct Kind {
    std::string name, hex;
};

// A place a level shows through its four areas, with what belongs there.
struct Theme {
    std::string name;
    std::vector<std::string> levelNames;
    std::vector<AreaStyle> areas;
    std::vector<std::string> scenery, decoys;
    std::vector<Kind> kinds;
};

struct Themes {
    std::vector<Theme> themes;
    Theme balloonTheme;
    std::vector<Kind> special;
    std::string balloon, cloud;
    std::vector<std::pair<std::string, std::string>> icons;
};

Theme LoadTheme(const json& t) {
    Theme out;
    out.name = t["name"];
    out.levelNames = t["levelNames"].get<std::vector<std::string>>();
    for (const auto& a : t["areas"]) {
        AreaStyle s;
        s.name = a["name"];
        s.indoor = a["style"] == "indoor";
        s.top = ParseHex(a.value(s.indoor ? "wall" : "sky", "#FFFFFF"));
        s.bottom = ParseHex(a.value(s.indoor ? "floor" : "ground", "#888888"));
        s.pattern = a["pattern"];
        s.far = a.value("far", "");
        out.areas.push_back(s);
    }
    if (out.areas.size() != 4) throw std::runtime_error("theme " + out.name + " needs four areas");
    out.scenery = t["scenery"].get<std::vector<std::string>>();
    out.decoys = t["decoys"].get<std::vector<std::string>>();
    for (const auto& k : t["kinds"]) out.kinds.push_back({k["name"], k["hex"]});
    return out;
}

Themes LoadThemes(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    json j = json::parse(in);
    Themes t;
    for (auto& th : j["themes"]) t.themes.push_back(LoadTheme(th));
    t.balloonTheme = LoadTheme(j["balloonTheme"]);
    for (auto& k : j["special"]) t.special.push_back({k["name"], k["hex"]});
    t.balloon = j["balloon"];
    t.cloud = j["cloud"];
    for (auto& [name, hex] : j["icons"].items()) t.icons.emplace_back(name, hex.get<std::string>());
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
    // scale: canvas pixels per pixel asked for (the canvas's own scale), so drawings are
    // rasterised at the size they cover on the canvas.
    Art(std::string dir, SDL_Renderer* r, int scale = 1) : dir_(std::move(dir)), renderer_(r), scale_(scale) {}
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
        size = (size * scale_ + 7) / 8 * 8;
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
    int scale_;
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

// A software canvas the pictures are painted on, in map pixels: with a scale above 1 its
// surface holds that many pixels per map pixel, and shapes, drawings and discs are drawn at
// the surface's own resolution.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    int scale = 1;
    Canvas(int w, int h, int pixelScale = 1) : scale(pixelScale) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w * scale, h * scale, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetScale(renderer, static_cast<float>(scale), static_cast<float>(scale));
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
        SDL_RenderSetScale(renderer, 1, 1);
        cx *= scale;
        cy *= scale;
        radius *= scale;
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, a);
        int r = static_cast<int>(radius);
        for (int dy = -r; dy <= r; ++dy) {
            int half = static_cast<int>(std::sqrt(std::max(0.0, radius * radius - dy * dy)));
            SDL_RenderDrawLine(renderer, static_cast<int>(cx) - half, static_cast<int>(cy) + dy,
                               static_cast<int>(cx) + half, static_cast<int>(cy) + dy);
        }
        SDL_RenderSetScale(renderer, static_cast<float>(scale), static_cast<float>(scale));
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
    void Sprite(SDL_Texture* t, double cx, double cy, double size, double angle, Uint8 alpha = 255, bool flip = false) {
        SDL_FRect dst{static_cast<float>(cx - size / 2), static_cast<float>(cy - size / 2), static_cast<float>(size),
                      static_cast<float>(size)};
        SDL_SetTextureAlphaMod(t, alpha);
        SDL_RenderCopyExF(renderer, t, nullptr, &dst, angle, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureAlphaMod(t, 255);
    }
};

// A drawing's pixels at the art size, for measuring what a placement covers and shows.
class PixelCache {
public:
    const scenepx::Image& Get(const std::string& dir, const std::string& hex, bool black) {
        std::string key = hex + (black ? "b" : "c");
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = images_.find(key);
            if (it != images_.end()) return *it->second;
        }
        Canvas scratch(8, 8);
        Art art(dir, scratch.renderer);
        SDL_Surface* s = art.LoadSurface(hex, black, kArtSize);
        auto img = std::make_unique<scenepx::Image>();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        img->w = rgba->w;
        img->h = rgba->h;
        img->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&img->rgba[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_FreeSurface(rgba);
        std::lock_guard<std::mutex> lock(mutex_);
        auto [it, inserted] = images_.emplace(key, std::move(img));
        return *it->second;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<scenepx::Image>> images_;
};

PixelCache& Pixels() {
    static PixelCache cache;
    return cache;
}

// The mean colour of a drawing's opaque pixels, measured once per drawing and style.
scenepx::Lab MeanOf(const std::string& dir, const std::string& hex, bool black) {
    static std::mutex mutex;
    static std::map<std::string, scenepx::Lab> means;
    std::string key = hex + (black ? "b" : "c");
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = means.find(key);
        if (it != means.end()) return it->second;
    }
    const scenepx::Image& art = Pixels().Get(dir, hex, black);
    scenepx::Placement p{&art, art.w / 2.0, art.h / 2.0, static_cast<double>(art.w), 0, false, {1, 1, 1}};
    scenepx::Lab mean = scenepx::SeenColour(art, p, false);
    std::lock_guard<std::mutex> lock(mutex);
    means.emplace(key, mean);
    return mean;
}

// A canvas's picture at one pixel per map pixel (each its scale x scale block's mean), for
// measuring and for the map's record of the picture.
scenepx::Image Snapshot(const Canvas& c) {
    SDL_Surface* s = c.surface;
    const int k = c.scale;
    scenepx::Image img;
    img.w = s->w / k;
    img.h = s->h / k;
    img.rgba.resize(static_cast<size_t>(img.w) * img.h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int dy = 0; dy < k; ++dy) {
                    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y * k + dy) * s->pitch;
                    for (int dx = 0; dx < k; ++dx) sum += row[(x * k + dx) * 4 + ch];
                }
                img.rgba[(static_cast<size_t>(y) * img.w + x) * 4 + ch] = static_cast<Uint8>((sum + k * k / 2) / (k * k));
            }
    SDL_UnlockSurface(s);
    return img;
}

bool SavePng(scenepx::Image& img, const fs::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.w, img.h, 32, img.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    bool ok = SavePng(s, path);
    SDL_FreeSurface(s);
    return ok;
}

// Cuts a canvas's picture into tiles of kPictureTile pixels, FOLDER/ROW_COLUMN.png from the
// top-left, as the game's tiled pictures read them.
void SaveTiles(const Canvas& c, const fs::path& folder) {
    SDL_SetSurfaceBlendMode(c.surface, SDL_BLENDMODE_NONE);
    for (int r = 0; r * kPictureTile < c.surface->h; ++r)
        for (int col = 0; col * kPictureTile < c.surface->w; ++col) {
            SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, kPictureTile, kPictureTile, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Rect src{col * kPictureTile, r * kPictureTile, kPictureTile, kPictureTile};
            SDL_BlitSurface(c.surface, &src, t, nullptr);
            SavePng(t, folder / (std::to_string(r) + "_" + std::to_string(col) + ".png"));
            SDL_FreeSurface(t);
        }
}

// One thing placed in a map: a hidden object, a special item, a balloon or a scenery sprite.
struct Item {
    int gid = 0;            // tile in the map's tileset
    std::string hex;        // its drawing
    double x = 0, y = 0;    // centre in picture pixels
    double size = 0;        // pixels: the side of its square, or its width where a height is given
    double height = 0;      // pixels; 0 when it is square
    double rotation = 0;    // degrees, clockwise
    bool flip = false;
    int area = 0;
    std::string tint;       // "#AARRGGBB" or empty
    double tapSize = 0;     // pixels; 0 when the drawing is the tap area
    std::vector<std::pair<double, double>> alternatives;  // other places (centres) a replay may show it at
    std::string colorItem;  // doodle: coloured picture
    std::string itemName;   // special items
    int itemIndex = -1;
};

struct Layer {
    std::string name;
    std::vector<Item> items;
};

// Where the interface leaves the view open and how far the camera may come: hidden objects keep
// this far (pixels) from the edges of their area so that each can be brought clear of the top
// bar, the strip and the help buttons at the closest zoom (see the content metrics tool).
constexpr double kInsetLeft = 24, kInsetRight = 40, kInsetTop = 52, kInsetBottom = 60;
constexpr double kTapSize = 44;       // pixels (0.69 world units): a finger's width at the default zoom
constexpr size_t kPlaces = 3;        // candidate places per hidden object
constexpr double kSpecialSize = 34;  // special items' drawing, pixels
constexpr double kVisibleMin = 22, kVisibleMax = 32;  // what shows of an object, pixels (6-9 % of the width)

// Colour helpers for painting.
Rgb Lighten(Rgb c, double t) { return Mix(c, {255, 255, 255}, t); }

// Where an area's backdrop leaves room for things to stand: its horizon (or the foot of the
// wall), its shelves (x from, x to, top y) and its large scenery pieces (squares of their
// drawings), further back first.
struct Stage {
    int horizon = 0;
    std::vector<std::array<int, 3>> shelves;
    std::vector<Item> scenery;
};

// Paints one area's backdrop: wall and floor or sky, horizon and ground, with its texture and
// the soft shadows of its large scenery pieces, which stand on it as sprites (further back is
// smaller, higher and drawn first).
Stage PaintBackdrop(Canvas& c, const Theme& theme, const AreaStyle& st, int band, std::mt19937& rng, bool lineArt) {
    const int top = kPicH - (band + 1) * kBandH, bottom = top + kBandH;
    std::uniform_real_distribution<double> u(0, 1);
    const Rgb paper{252, 248, 238}, ink{70, 70, 70};
    Rgb upper = lineArt ? paper : st.top, lower = lineArt ? paper : st.bottom;
    const int horizon = top + static_cast<int>(kBandH * (st.indoor ? 0.42 : 0.34));
    Stage stage;
    stage.horizon = horizon;
    auto line = [&](Rgb col, Uint8 a, int x0, int y0, int x1, int y1) {
        SDL_SetRenderDrawColor(c.renderer, col.r, col.g, col.b, a);
        SDL_RenderDrawLine(c.renderer, x0, y0, x1, y1);
    };
    auto strokeCol = [&](Rgb col) { return lineArt ? ink : col; };

    // Upper part: wall or sky.
    for (int y = top; y < horizon; ++y) {
        double t = double(y - top) / (horizon - top);
        Rgb col = st.indoor ? Mix(Shade(upper, 0.96), upper, t) : Mix(Shade(upper, 0.9), Lighten(upper, 0.35), t);
        c.Fill(col, 255, {0, y, kPicW, 1});
    }
    if (st.indoor) {
        Rgb wl = strokeCol(Shade(upper, 0.86));
        if (st.far == "stripes")
            for (int x = 0; x < kPicW; x += 48) c.Fill(wl, lineArt ? 90 : 120, {x, top, 18, horizon - top});
        else if (st.far == "bricks")
            for (int y = top, row = 0; y < horizon; y += 28, ++row) {
                c.Fill(wl, 150, {0, y, kPicW, 3});
                for (int x = (row % 2) * 40; x < kPicW; x += 80) c.Fill(wl, 150, {x, y, 3, 28});
            }
        else if (st.far == "planks")
            for (int x = 0; x < kPicW; x += 56) c.Fill(wl, 150, {x, top, 3, horizon - top});
        else if (st.far == "tiles")
            for (int y = top; y < horizon; y += 40)
                for (int x = 0; x < kPicW; x += 40) {
                    c.Fill(wl, 120, {x, y, 40, 2});
                    c.Fill(wl, 120, {x, y, 2, 40});
                }
        else  // paper: a small repeating motif
            for (int y = top + 20; y < horizon; y += 44)
                for (int x = (y / 44 % 2) * 22; x < kPicW; x += 44) c.Disc(x, y, 3.5, wl, 140);
        // A window with the sky behind, and two shelves with their shadows.
        int wx = 90 + static_cast<int>(u(rng) * (kPicW - 360));
        int wy = top + 50, ww = 200, wh = static_cast<int>((horizon - top) * 0.55);
        c.Fill(strokeCol(Shade(upper, 0.6)), 255, {wx - 10, wy - 10, ww + 20, wh + 20});
        for (int y = 0; y < wh; ++y)
            c.Fill(lineArt ? paper : Mix(Rgb{150, 200, 240}, Rgb{220, 240, 255}, double(y) / wh), 255, {wx, wy + y, ww, 1});
        c.Fill(strokeCol(Shade(upper, 0.6)), 255, {wx + ww / 2 - 4, wy, 8, wh});
        c.Fill(strokeCol(Shade(upper, 0.6)), 255, {wx, wy + wh / 2 - 4, ww, 8});
        for (int k = 0; k < 2; ++k) {
            int sy = top + static_cast<int>((horizon - top) * (0.45 + 0.3 * k));
            int sx = k == 0 ? 0 : kPicW / 2 + 20, sw = kPicW / 2 - 20;
            if (sx <= wx + ww && sx + sw >= wx && sy < wy + wh + 12) continue;
            c.Fill({0, 0, 0}, 40, {sx, sy + 12, sw, 10});
            c.Fill(strokeCol(Rgb{150, 105, 70}), 255, {sx, sy, sw, 12});
            c.Fill(strokeCol(Rgb{120, 80, 50}), 255, {sx, sy + 10, sw, 3});
            stage.shelves.push_back({sx, sx + sw, sy});
        }
        // Skirting board.
        c.Fill(strokeCol(Shade(lower, 0.7)), 255, {0, horizon - 14, kPicW, 14});
    } else {
        // Far scenery on the horizon.
        Rgb haze = Mix(lower, upper, 0.45);
        if (st.far == "sea" || st.far == "reef") {
            Rgb sea = lineArt ? paper : (st.far == "sea" ? Rgb{70, 150, 200} : Shade(upper, 0.8));
            for (int y = horizon - 70; y < horizon; ++y) c.Fill(Mix(Lighten(sea, 0.3), sea, double(y - horizon + 70) / 70), 255, {0, y, kPicW, 1});
            for (int y = horizon - 60; y < horizon; y += 14)
                for (int x = (y % 28); x < kPicW; x += 56) c.Fill(strokeCol(Lighten(sea, 0.5)), 160, {x, y, 22, 2});
        } else if (st.far == "town") {
            for (int x = -20; x < kPicW;) {
                int w = 60 + static_cast<int>(u(rng) * 70), h = 60 + static_cast<int>(u(rng) * 90);
                Rgb wall = lineArt ? paper : Mix(haze, Rgb{230, 200, 170}, u(rng) * 0.5);
                c.Fill(strokeCol(Shade(wall, 0.7)), 255, {x - 2, horizon - h - 2, w + 4, h + 2});
                c.Fill(wall, 255, {x, horizon - h, w, h});
                for (int r = 0; r < h / 22 - 1; ++r)
                    for (int col = 0; col < w / 22; ++col)
                        c.Fill(strokeCol(Rgb{120, 150, 190}), 200, {x + 6 + col * 22, horizon - h + 10 + r * 22, 10, 12});
                Rgb roof = lineArt ? ink : Rgb{180, 90, 70};
                for (int k = 0; k < 24; ++k) c.Fill(roof, 255, {x - 4 + k, horizon - h - 24 + k, w + 8 - 2 * k, 1});
                x += w + 6;
            }
        } else {
            // Hills or a forest line: two rows of silhouettes, the further one paler.
            for (int row = 0; row < 2; ++row) {
                Rgb hill = lineArt ? paper : Mix(Shade(lower, 0.85), upper, row == 0 ? 0.55 : 0.25);
                double phase = u(rng) * 6.28, amp = st.far == "forest" ? 18 : 40;
                for (int x = 0; x < kPicW; ++x) {
                    double h = (row == 0 ? 110 : 60) + amp * std::sin(x * 0.008 + phase) + 15 * std::sin(x * 0.031 + phase * 2);
                    if (st.far == "forest") h += 22 * std::fabs(std::sin(x * 0.09 + phase * 3));
                    c.Fill(hill, 255, {x, horizon - static_cast<int>(h), 1, static_cast<int>(h)});
                    if (lineArt) c.Fill(ink, 200, {x, horizon - static_cast<int>(h), 1, 2});
                }
            }
        }
    }

    // Lower part: floor or ground, darker toward the front, with its texture in perspective.
    for (int y = horizon; y < bottom; ++y) {
        double t = double(y - horizon) / (bottom - horizon);
        c.Fill(Mix(Lighten(lower, lineArt ? 0 : 0.12), Shade(lower, lineArt ? 1 : 0.82), t), 255, {0, y, kPicW, 1});
    }
    Rgb tex = strokeCol(Shade(lower, 0.78));
    Uint8 ta = lineArt ? 110 : 130;
    const std::string& pat = st.pattern;
    if (pat == "planks" || pat == "tiles" || pat == "stone") {
        // Rows further back are thinner; joints fan out from a vanishing point above the picture.
        double y = horizon, step = 14;
        int row = 0;
        while (y < bottom) {
            line(tex, ta, 0, static_cast<int>(y), kPicW, static_cast<int>(y));
            double next = y + step;
            double off = (row % 2) * 0.5;
            int joints = pat == "planks" ? 4 : 10;
            for (int j = 0; j <= joints; ++j) {
                double fx = (j + (pat == "tiles" ? 0 : off)) / joints;
                double vx = kPicW / 2.0, spread = 0.6 + 0.9 * (y - horizon) / (bottom - horizon);
                double x = vx + (fx - 0.5) * kPicW * spread * 1.6;
                double x2 = vx + (fx - 0.5) * kPicW * (spread + 0.9 * step / (bottom - horizon)) * 1.6;
                line(tex, ta, static_cast<int>(x), static_cast<int>(y), static_cast<int>(x2), static_cast<int>(next));
            }
            y = next;
            step *= 1.18;
            ++row;
        }
        if (pat == "stone" && !lineArt)
            for (int i = 0; i < 600; ++i)
                c.Disc(u(rng) * kPicW, horizon + u(rng) * (bottom - horizon), 1.5 + u(rng) * 2, Shade(lower, 0.85), 90);
    } else if (pat == "carpet") {
        int rx = 80, ry = horizon + 60, rw = kPicW - 160, rh = bottom - ry - 40;
        Rgb rug = lineArt ? paper : Mix(lower, Rgb{170, 60, 70}, 0.6);
        c.Fill({0, 0, 0}, 35, {rx + 8, ry + 10, rw, rh});
        c.Fill(rug, 255, {rx, ry, rw, rh});
        Rgb border = strokeCol(Lighten(rug, 0.35));
        for (int k = 0; k < 3; ++k) {
            SDL_Rect r{rx + 14 + k * 10, ry + 14 + k * 10, rw - 28 - k * 20, rh - 28 - k * 20};
            SDL_SetRenderDrawColor(c.renderer, border.r, border.g, border.b, 220);
            SDL_RenderDrawRect(c.renderer, &r);
        }
    } else if (pat == "water") {
        for (int y = horizon + 10, k = 0; y < bottom; y += 12 + k, ++k)
            for (int x = 0; x < kPicW; x += 3) {
                int yy = y + static_cast<int>((3 + k * 0.4) * std::sin((x + y * 3) * 0.025));
                c.Fill(strokeCol(Lighten(lower, 0.3)), ta, {x, yy, 3, 2});
            }
        if (!lineArt)  // light falling through the water
            for (int k = 0; k < 5; ++k) {
                int x0 = static_cast<int>(u(rng) * kPicW);
                for (int y = horizon; y < bottom; y += 2) c.Fill({255, 255, 255}, 18, {x0 + (y - horizon) / 4, y, 40, 2});
            }
    } else {
        // grass, sand, snow, soil, ice, clouds: strokes or specks, smaller toward the back.
        int n = pat == "grass" ? 2200 : 1600;
        for (int i = 0; i < n; ++i) {
            double t = u(rng);
            double y = horizon + t * t * (bottom - horizon) * 0.999 + (1 - t) * 0;
            double x = u(rng) * kPicW, scale = 0.4 + 0.9 * (y - horizon) / (bottom - horizon);
            Rgb col = lineArt ? ink : Shade(lower, 0.72 + 0.35 * u(rng));
            if (pat == "grass") line(col, ta, static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + (u(rng) - 0.5) * 6),
                                     static_cast<int>(y - 10 * scale));
            else c.Disc(x, y, (1 + u(rng) * 2) * scale, col, lineArt ? 90 : 110);
        }
        if (!st.indoor && pat != "clouds") {
            // A path winding from the front to the horizon.
            Rgb path = lineArt ? paper : Lighten(Mix(lower, Rgb{210, 190, 150}, 0.5), 0.15);
            double phase = u(rng) * 6.28;
            for (int y = horizon + 4; y < bottom; ++y) {
                double t = double(y - horizon) / (bottom - horizon);
                double cx = kPicW / 2.0 + 180 * std::sin(t * 3.2 + phase), w = 30 + 200 * t;
                c.Fill(path, lineArt ? 255 : 200, {static_cast<int>(cx - w / 2), y, static_cast<int>(w), 1});
                if (lineArt && (y % 2 == 0)) {
                    c.Fill(ink, 160, {static_cast<int>(cx - w / 2), y, 2, 1});
                    c.Fill(ink, 160, {static_cast<int>(cx + w / 2), y, 2, 1});
                }
            }
        }
    }

    // Large scenery: a back row on the horizon, then a front row, each on a soft shadow.
    auto piece = [&](double x, double y, double size) {
        Item p;
        p.x = x;
        p.y = y;
        p.size = size;
        p.hex = theme.scenery[static_cast<size_t>(rng() % theme.scenery.size())];
        p.area = band;
        stage.scenery.push_back(p);
    };
    int back = 4 + static_cast<int>(u(rng) * 2), front = 2 + static_cast<int>(u(rng) * 2);
    for (int i = 0; i < back; ++i) {
        double x = (i + 0.3 + u(rng) * 0.4) * kPicW / back, y = horizon - 40 + u(rng) * 30;
        piece(x, y, 120 + u(rng) * 40);
    }
    for (int i = 0; i < front; ++i) {
        double x = (i + 0.2 + u(rng) * 0.6) * kPicW / front, y = horizon + (bottom - horizon) * (0.35 + u(rng) * 0.3);
        piece(x, y, kSceneryMost - 24 + u(rng) * 22);
    }
    for (const Item& p : stage.scenery) {
        double foot = p.y + p.size * 0.45;
        for (int k = 0; k < 10; ++k) {
            double w = p.size * (0.5 - k * 0.035), h = p.size * 0.08 * (1 - k * 0.08);
            if (w <= 0 || h <= 0) break;
            SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 12);
            for (int dy = -static_cast<int>(h); dy <= static_cast<int>(h); ++dy) {
                double half = w * std::sqrt(std::max(0.0, 1 - (dy * dy) / (h * h)));
                SDL_RenderDrawLine(c.renderer, static_cast<int>(p.x - half), static_cast<int>(foot + dy),
                                   static_cast<int>(p.x + half), static_cast<int>(foot + dy));
            }
        }
    }
    return stage;
}

struct LevelSpec {
    std::string set;         // basic, premium, doodle, balloon, hard
    int number;              // 0-based within the set
    bool doodle = false;
    const Theme* theme = nullptr;
    std::string name;        // the level's display name
};

class Generator {
public:
    Generator(std::string moji, Themes themes, fs::path out, std::uint32_t seed)
        : moji_(std::move(moji)), themes_(std::move(themes)), out_(std::move(out)), seed_(seed) {}

    void Run() {
        WriteArt();
        WriteIcons();
        // Every level shows one theme; a theme serves several levels under different names.
        std::map<const Theme*, size_t> uses;
        const size_t nt = themes_.themes.size();
        for (const char* set : {"basic", "premium", "doodle", "balloon", "hard"}) {
            std::string s = set;
            int count = (s == "balloon" || s == "hard") ? 10 : 20;
            json list = json::array();
            for (int n = 0; n < count; ++n) {
                LevelSpec spec{s, n, s == "doodle", nullptr, ""};
                size_t offset = s == "basic" ? 0 : s == "premium" ? 20 : s == "doodle" ? 17 : 14;
                spec.theme = s == "balloon" ? &themes_.balloonTheme : &themes_.themes[(static_cast<size_t>(n) + offset) % nt];
                size_t use = uses[spec.theme]++;
                if (use >= spec.theme->levelNames.size())
                    throw std::runtime_error("theme " + spec.theme->name + " needs more level names");
                spec.name = spec.theme->levelNames[use];
                specs_.push_back(spec);
                list.push_back(LevelDir(spec) + "/level.template.json");
            }
            WriteJson(out_ / "levels" / (s + ".json"), json{{"Levels", list}});
        }
        // Levels are independent: paint them on all cores.
        std::atomic<size_t> next{0};
        std::mutex errorMutex;
        std::string error;
        unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&] {
                for (size_t i = next++; i < specs_.size(); i = next++) {
                    try {
                        // A level whose objects mostly stand out of their surroundings is
                        // made again from other random numbers.
                        for (int attempt = 0; !MakeLevel(specs_[i], attempt); ++attempt) {
                        }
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

    // Every drawing a level may use as a sprite, rasterised once in both styles.
    void WriteArt() {
        std::set<std::string> hexes;
        auto addTheme = [&hexes](const Theme& t) {
            for (const Kind& k : t.kinds) hexes.insert(k.hex);
            for (const std::string& d : t.decoys) hexes.insert(d);
        };
        for (const Theme& t : themes_.themes) addTheme(t);
        addTheme(themes_.balloonTheme);
        for (const Kind& k : themes_.special) hexes.insert(k.hex);
        hexes.insert(themes_.balloon);
        hexes.insert(themes_.cloud);
        std::vector<std::string> list(hexes.begin(), hexes.end());
        OnFourThreads(list.size(), [&](Art& art, size_t i) {
            for (bool black : {false, true}) {
                SDL_Surface* s = art.LoadSurface(list[i], black, kArtSize);
                SavePng(s, out_ / "art" / (black ? "black" : "color") / (list[i] + ".png"));
                SDL_FreeSurface(s);
            }
        });
        WriteSceneryArt();
        Canvas scratch(8, 8);
        Art art(moji_, scratch.renderer);
        SDL_Surface* s = art.LoadSurface(themes_.cloud, false, 512);
        SavePng(s, out_ / "art" / "cloud.png");
        SDL_FreeSurface(s);
    }

    // The scenery pieces' drawings in both styles at kSceneryArt pixels, each pair cut to the box
    // round what either style paints, so a doodle's piece keeps its place when it colours in.
    void WriteSceneryArt() {
        std::set<std::string> hexes;
        for (const Theme& t : themes_.themes) hexes.insert(t.scenery.begin(), t.scenery.end());
        hexes.insert(themes_.balloonTheme.scenery.begin(), themes_.balloonTheme.scenery.end());
        std::vector<std::string> list(hexes.begin(), hexes.end());
        std::vector<SDL_Rect> boxes(list.size());
        OnFourThreads(list.size(), [&](Art& art, size_t i) {
            std::array<SDL_Surface*, 2> styles{};
            int x0 = kSceneryArt, y0 = kSceneryArt, x1 = -1, y1 = -1;
            for (int k = 0; k < 2; ++k) {
                SDL_Surface* raw = art.LoadSurface(list[i], k == 1, kSceneryArt);
                styles[static_cast<size_t>(k)] = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
                SDL_Surface* rgba = styles[static_cast<size_t>(k)];
                for (int y = 0; y < rgba->h; ++y) {
                    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                    for (int x = 0; x < rgba->w; ++x)
                        if (row[x * 4 + 3] > 0) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                }
            }
            if (x1 < 0) throw std::runtime_error("the scenery drawing " + list[i] + " is empty");
            SDL_Rect box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
            boxes[i] = box;
            for (int k = 0; k < 2; ++k) {
                SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_RGBA32);
                SDL_SetSurfaceBlendMode(styles[static_cast<size_t>(k)], SDL_BLENDMODE_NONE);
                SDL_BlitSurface(styles[static_cast<size_t>(k)], &box, cut, nullptr);
                SavePng(cut, out_ / SceneryArtPath(list[i], k == 1));
                SDL_FreeSurface(cut);
                SDL_FreeSurface(styles[static_cast<size_t>(k)]);
            }
        });
        for (size_t i = 0; i < list.size(); ++i) sceneryBoxes_[list[i]] = boxes[i];
    }

    // Runs work(art, i) for every i below n on four threads, each drawing with an Art of its own.
    template <class Work>
    void OnFourThreads(size_t n, Work work) const {
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < 4; ++w)
            pool.emplace_back([&] {
                Canvas scratch(8, 8);
                Art art(moji_, scratch.renderer);
                for (size_t i = next++; i < n; i = next++) work(art, i);
            });
        for (auto& t : pool) t.join();
    }

    // Where a scenery drawing lies under the generated folder.
    static std::string SceneryArtPath(const std::string& hex, bool lines) {
        return std::string("art/scenery/") + (lines ? "black/" : "color/") + hex + ".png";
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

    const LevelSpec& NextOf(const LevelSpec& spec) const {
        int count = (spec.set == "balloon" || spec.set == "hard") ? 10 : 20;
        for (const LevelSpec& s : specs_)
            if (s.set == spec.set && s.number == (spec.number + 1) % count) return s;
        return spec;
    }

    // False when fewer than half its objects' places (with a little to spare) lie in
    // surroundings closer than ΔE 25 and the attempts left may do better; the next attempt
    // writes every file again.
    bool MakeLevel(const LevelSpec& spec, int attempt) {
        constexpr int kAttempts = 6;
        std::mt19937 rng(seed_ ^ static_cast<std::uint32_t>(std::hash<std::string>{}(spec.set) * 31 + spec.number) ^
                         static_cast<std::uint32_t>(attempt) * 0x9E3779B9u);
        std::uniform_real_distribution<double> u(0, 1);
        fs::path dir = out_ / LevelDir(spec);
        fs::create_directories(dir);
        const Theme& theme = *spec.theme;
        const bool black = spec.doodle;
        const bool balloon = spec.set == "balloon";

        // Kinds: five for a picture level, three or four for doodles, one for balloons.
        std::vector<Kind> kinds;
        if (balloon) {
            kinds.push_back({"Balloon", themes_.balloon});
        } else {
            std::vector<Kind> pool = theme.kinds;
            std::shuffle(pool.begin(), pool.end(), rng);
            size_t n = spec.doodle ? 3 + static_cast<size_t>(spec.number % 2) : 5;
            kinds.assign(pool.begin(), pool.begin() + static_cast<long>(n));
        }
        std::set<std::string> exclude;
        for (const Kind& k : kinds) exclude.insert(k.hex);
        for (const Kind& k : themes_.special) exclude.insert(k.hex);
        std::vector<std::string> decoyPool;
        for (const std::string& d : theme.decoys)
            if (!exclude.count(d) && std::find(decoyPool.begin(), decoyPool.end(), d) == decoyPool.end())
                decoyPool.push_back(d);
        if (decoyPool.size() < 6) throw std::runtime_error("theme " + theme.name + " has too few decoys");

        // Backdrop.
        Canvas canvas(kPicW, kPicH, kPicScale);
        Art art(moji_, canvas.renderer, kPicScale);
        std::unique_ptr<Canvas> colour;
        std::unique_ptr<Art> colourArt;
        if (spec.doodle) {
            colour = std::make_unique<Canvas>(kPicW, kPicH, kPicScale);
            colourArt = std::make_unique<Art>(moji_, colour->renderer, kPicScale);
        }
        std::array<Stage, 4> stages{};
        for (int band = 0; band < 4; ++band) {
            std::mt19937 bandRng(rng());
            std::mt19937 twin = bandRng;
            stages[static_cast<size_t>(band)] =
                PaintBackdrop(canvas, theme, theme.areas[static_cast<size_t>(band)], band, bandRng, black);
            if (colour) PaintBackdrop(*colour, theme, theme.areas[static_cast<size_t>(band)], band, twin, false);
        }
        // The game shows the backdrops from their tiles; the map keeps each whole at its own
        // pixels as the record Tiled and the tools show. Everything standing on them is a
        // sprite, painted onto the canvases from here on only to measure what lies round each
        // object and for the thumbnails.
        canvas.MakeOpaque();
        SaveTiles(canvas, dir / "picture");
        scenepx::Image record = Snapshot(canvas);
        SavePng(record, dir / "map" / "picture.png");
        if (colour) {
            colour->MakeOpaque();
            SaveTiles(*colour, dir / "colored");
            scenepx::Image colouredRecord = Snapshot(*colour);
            SavePng(colouredRecord, dir / "map" / "colored.png");
        }

        // Tileset: one tile per picture the map's objects show.
        std::vector<std::tuple<std::string, int, int>> tileImages;  // file, width, height
        auto gidOf = [&](const std::string& image, int w = kArtSize, int h = kArtSize) {
            auto it = std::find_if(tileImages.begin(), tileImages.end(), [&](const auto& t) { return std::get<0>(t) == image; });
            if (it != tileImages.end()) return static_cast<int>(it - tileImages.begin()) + 1;
            tileImages.emplace_back(image, w, h);
            return static_cast<int>(tileImages.size());
        };
        auto artPath = [&](const std::string& hex, bool lines) {
            return std::string("../../../art/") + (lines ? "black/" : "color/") + hex + ".png";
        };

        // Large scenery, standing on the backdrops: the map's piece is the drawing's cut, placed
        // where it lies in the piece's square. A doodle's pieces colour in with the picture.
        Layer scenery{"Scenery", {}};
        for (const Stage& stage : stages)
            for (const Item& p : stage.scenery) {
                canvas.Sprite(art.Texture(p.hex, black, static_cast<int>(p.size)), p.x, p.y, p.size, 0);
                if (colour) colour->Sprite(colourArt->Texture(p.hex, false, static_cast<int>(p.size)), p.x, p.y, p.size, 0);
                const SDL_Rect& box = sceneryBoxes_.at(p.hex);
                const double k = p.size / kSceneryArt;
                Item piece = p;
                piece.x = p.x + (box.x + box.w / 2.0 - kSceneryArt / 2.0) * k;
                piece.y = p.y + (box.y + box.h / 2.0 - kSceneryArt / 2.0) * k;
                piece.size = box.w * k;
                piece.height = box.h * k;
                piece.area = spec.doodle ? 0 : p.area;
                piece.gid = gidOf("../../../" + SceneryArtPath(p.hex, black), box.w, box.h);
                if (spec.doodle) piece.colorItem = "../../../" + SceneryArtPath(p.hex, false);
                scenery.items.push_back(piece);
            }

        // Counts per area.
        std::vector<int> perArea;
        int maxToCollect = 0, timer = 0, areaNumber = 0;
        if (spec.set == "basic" || spec.set == "premium") {
            perArea = {12, 17, 17, 18};
            maxToCollect = 60;
        } else if (spec.doodle) {
            maxToCollect = 10 + (spec.number * 7) % 11;  // 10..20
            perArea = {maxToCollect + 4, 0, 0, 0};       // doodles: the whole picture is one area
        } else if (balloon) {
            maxToCollect = 15 + (spec.number % 4) * 5;
            perArea = {10, 10, 10, 10};
            timer = 60 + (spec.number % 3) * 30;
        } else {  // hard
            areaNumber = 1 + spec.number % 3;
            perArea = {12, 12, 12, 12};
            maxToCollect = 10 * (areaNumber + 1);
            timer = 90 + areaNumber * 45;
        }
        // Doodle objects spread over the whole picture; every other level's over their area.
        auto bandOf = [&](int area, int i) { return spec.doodle ? i % 4 : area; };
        std::array<int, 4> targetsInBand{};
        for (int area = 0; area < 4; ++area)
            for (int i = 0; i < perArea[static_cast<size_t>(area)]; ++i) targetsInBand[static_cast<size_t>(bandOf(area, i))]++;

        // Decoys behind the hidden objects: at least eight for each object of the area, heaped
        // round the scenery and along the floor or ground, drawn like the objects.
        Layer decoys{"Decoys", {}};
        for (int band = 0; band < 4; ++band) {
            int top = kPicH - (band + 1) * kBandH;
            const Stage& stage = stages[static_cast<size_t>(band)];
            int horizon = stage.horizon;
            int n = 9 * targetsInBand[static_cast<size_t>(band)] + 6;
            std::vector<std::pair<double, double>> heaps;
            for (int k = 0; k < 6; ++k) heaps.emplace_back(60 + u(rng) * (kPicW - 120), horizon + u(rng) * (top + kBandH - horizon - 40));
            for (int i = 0; i < n; ++i) {
                Item d;
                d.hex = decoyPool[static_cast<size_t>(rng() % decoyPool.size())];
                d.size = 24 + u(rng) * 22;
                double where = u(rng);
                if (!stage.shelves.empty() && where < 0.2) {
                    const auto& shelf = stage.shelves[static_cast<size_t>(rng() % stage.shelves.size())];
                    d.x = shelf[0] + 20 + u(rng) * (shelf[1] - shelf[0] - 40);
                    d.y = shelf[2] - d.size * 0.42;
                    d.rotation = 0;
                } else if (where < 0.6) {
                    auto [hx, hy] = heaps[static_cast<size_t>(rng() % heaps.size())];
                    d.x = hx + (u(rng) - 0.5) * 220;
                    d.y = hy + (u(rng) - 0.5) * 120;
                } else {
                    d.x = 20 + u(rng) * (kPicW - 40);
                    d.y = horizon - 10 + u(rng) * (top + kBandH - horizon);
                }
                d.x = std::clamp(d.x, 16.0, kPicW - 16.0);
                d.y = std::clamp(d.y, top + 16.0, top + kBandH - 16.0);
                // Upright, since a turned sprite costs the software renderer many times what an
                // upright one does (flipped, it costs no more).
                d.flip = u(rng) < 0.4;
                d.area = spec.doodle ? 0 : band;
                d.gid = gidOf(artPath(d.hex, black));
                if (spec.doodle) d.colorItem = artPath(d.hex, false);
                decoys.items.push_back(d);
            }
        }
        for (const Item& d : decoys.items) {
            canvas.Sprite(art.Texture(d.hex, black, static_cast<int>(d.size)), d.x, d.y, d.size, d.rotation, 255, d.flip);
            if (colour)
                colour->Sprite(colourArt->Texture(d.hex, false, static_cast<int>(d.size)), d.x, d.y, d.size, d.rotation, 255,
                               d.flip);
        }
        // What lies round a hidden object: the backdrop with the decoys on it.
        scenepx::Image surroundings = Snapshot(canvas);

        // Tap areas taken: centre and the radius of the circle round the (turned) square.
        std::vector<std::array<double, 3>> taken;
        auto reach = [](double side) { return std::max(side, kTapSize) * 0.7072 + 0.5; };
        auto freeAt = [&taken](double x, double y, double r) {
            for (const auto& t : taken)
                if (std::hypot(t[0] - x, t[1] - y) < t[2] + r) return false;
            return true;
        };
        std::vector<Layer> layers;
        for (const Kind& k : kinds) layers.push_back({k.name, {}});
        int closePlaces = 0, allPlaces = 0;  // of the objects that are to blend in
        const Rgb tints[] = {{255, 90, 90}, {90, 160, 255}, {120, 220, 110}, {255, 210, 70}, {200, 120, 255}};
        int kindCursor = 0;
        for (int area = 0; area < 4; ++area)
            for (int i = 0; i < perArea[static_cast<size_t>(area)]; ++i) {
                int band = bandOf(area, i);
                int top = kPicH - (band + 1) * kBandH, horizon = stages[static_cast<size_t>(band)].horizon;
                const Kind& kind = kinds[static_cast<size_t>(kindCursor++ % static_cast<int>(kinds.size()))];
                Item it;
                it.hex = kind.hex;
                it.rotation = u(rng) < 0.35 ? (u(rng) - 0.5) * 80 : 0;
                it.flip = u(rng) < 0.3;
                // The drawing's side is chosen so that what shows of it (its opaque extent,
                // turned) spans the wanted share of the screen's width.
                {
                    double wanted = kVisibleMin + u(rng) * (kVisibleMax - kVisibleMin);
                    it.size = wanted * 1.2;
                    for (int round = 0; round < 3; ++round) {
                        scenepx::Placement probe{&Pixels().Get(moji_, kind.hex, black), 100, 100, it.size, it.rotation, it.flip, {1, 1, 1}};
                        auto px = scenepx::OpaquePixels(probe, 200, 200);
                        int x0 = 200, x1 = 0, y0 = 200, y1 = 0;
                        for (auto [x, y] : px) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                        if (px.empty()) break;
                        it.size *= wanted / std::max(x1 - x0 + 1, y1 - y0 + 1);
                    }
                }
                it.tapSize = kTapSize;
                it.area = spec.doodle ? 0 : area;
                scenepx::Placement pl{&Pixels().Get(moji_, kind.hex, black), 0, 0, it.size, it.rotation, it.flip, {1, 1, 1}};
                // Of many free places, take those whose surroundings look most like it.
                std::vector<std::tuple<double, double, double>> tries;  // score, x, y
                double ymin = std::max<double>(top + kInsetTop, top + (horizon - top) * 0.55);
                double ymax = top + kBandH - (band == 0 || spec.doodle ? kInsetBottom : 30);
                if (spec.doodle && band != 3) ymin = std::max<double>(top + 30, ymin);
                // Half the places tried lie against a decoy of a colour like the object's own.
                scenepx::Lab own = MeanOf(moji_, kind.hex, black);
                std::vector<std::pair<double, const Item*>> alike;
                for (const Item& d : decoys.items)
                    if (d.y > ymin && d.y < ymax && (spec.doodle || d.area == area))
                        alike.emplace_back(scenepx::DeltaE2000(own, MeanOf(moji_, d.hex, black)), &d);
                std::sort(alike.begin(), alike.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                alike.resize(std::min<size_t>(alike.size(), 8));
                double xlo = kInsetLeft + kTapSize / 2, xhi = kPicW - kInsetRight - kTapSize / 2;
                double ylo = ymin + kTapSize / 2, yhi = ymax - kTapSize / 2;
                for (int attempt = 0, tried = 0; attempt < 3000 && tried < 120; ++attempt) {
                    double x = xlo + u(rng) * (xhi - xlo);
                    double y = ylo + u(rng) * (yhi - ylo);
                    if (!alike.empty() && attempt % 2 == 0) {
                        const Item& d = *alike[static_cast<size_t>(rng() % alike.size())].second;
                        double a = u(rng) * 2 * kPi, r = (d.size + it.size) * 0.33;
                        x = d.x + std::cos(a) * r;
                        y = d.y + std::sin(a) * r;
                        if (x < xlo || x > xhi || y < ylo || y > yhi) continue;
                    }
                    if (!freeAt(x, y, reach(it.size))) continue;
                    ++tried;
                    pl.cx = x;
                    pl.cy = y;
                    double score = scenepx::DeltaE2000(scenepx::SeenColour(surroundings, pl, black),
                                                       scenepx::RingAround(surroundings, pl, it.size * 0.5).mean);
                    tries.emplace_back(score, x, y);
                }
                // The best place is the object's own; the next best that keep apart from it and
                // from each other are its alternatives, one of which a replay may show instead.
                std::sort(tries.begin(), tries.end());
                std::vector<std::pair<double, double>> places;
                for (const auto& [score, x, y] : tries) {
                    bool apart = true;
                    for (auto [px, py] : places)
                        if (std::hypot(px - x, py - y) < 2 * reach(it.size)) apart = false;
                    if (!apart) continue;
                    places.emplace_back(x, y);
                    if (places.size() == kPlaces) break;
                }
                if (places.size() < kPlaces) throw std::runtime_error("no room for an object in " + LevelDir(spec));
                it.x = places[0].first;
                it.y = places[0].second;
                for (auto [x, y] : places) taken.push_back({x, y, reach(it.size)});
                it.alternatives.assign(places.begin() + 1, places.end());
                it.gid = gidOf(artPath(kind.hex, black));
                if (balloon) {
                    Rgb t = tints[static_cast<size_t>(i) % 5];
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "#ff%02x%02x%02x", t.r, t.g, t.b);
                    it.tint = buf;
                } else if (!spec.doodle) {
                    // An object that stands out of its surroundings takes on a wash of their colour
                    // (the mean of the rings round its places, as it may show at any of them).
                    std::vector<std::pair<scenepx::Placement, scenepx::Ring>> at;
                    double rgb[3] = {0, 0, 0};
                    for (auto [x, y] : places) {
                        pl.cx = x;
                        pl.cy = y;
                        scenepx::Ring ring = scenepx::RingAround(surroundings, pl, it.size * 0.5);
                        for (int c = 0; c < 3; ++c) rgb[c] += ring.rgb[c] / static_cast<double>(places.size());
                        at.emplace_back(pl, ring);
                    }
                    auto close = [&](double wash) {
                        int n = 0;
                        for (auto& [p, ring] : at) {
                            for (int c = 0; c < 3; ++c) p.tint[c] = 1 - wash + wash * rgb[c] / 255.0;
                            n += scenepx::DeltaE2000(scenepx::SeenColour(surroundings, p, false), ring.mean) < 22;
                        }
                        return n;
                    };
                    int plain = close(0);
                    double wash = plain == static_cast<int>(places.size()) ? (u(rng) < 0.2 ? 0.3 : 0) : 0.3;
                    if (wash > 0 && plain < static_cast<int>(places.size())) {
                        double bestWash = 0;
                        int most = plain;
                        for (double w = 0.3; w <= 0.91; w += 0.1)
                            if (int n = close(w); n > most) {
                                most = n;
                                bestWash = w;
                            }
                        wash = bestWash;
                    }
                    if (wash > 0) {
                        char buf[16];
                        auto ch = [&](int c) { return static_cast<int>(std::lround(255 * (1 - wash + wash * rgb[c] / 255.0))); };
                        std::snprintf(buf, sizeof buf, "#ff%02x%02x%02x", ch(0), ch(1), ch(2));
                        it.tint = buf;
                    }
                    for (auto& [p, ring] : at) {
                        for (int c = 0; c < 3; ++c) p.tint[c] = 1 - wash + wash * rgb[c] / 255.0;
                        closePlaces += scenepx::DeltaE2000(scenepx::SeenColour(surroundings, p, false), ring.mean) < 25;
                    }
                    allPlaces += static_cast<int>(at.size());
                }
                if (spec.doodle) it.colorItem = artPath(kind.hex, false);
                layers[static_cast<size_t>(&kind - kinds.data())].items.push_back(it);
            }
        if (closePlaces * 100 < allPlaces * 54 && attempt + 1 < kAttempts) return false;

        // Special items: five of each name in basic levels, two in premium levels.
        Layer specials{"SpecialItems", {}};
        if (spec.set == "basic" || spec.set == "premium") {
            int each = spec.set == "basic" ? 5 : 2;
            int index = spec.set == "basic" ? 0 : 100;
            for (const Kind& k : themes_.special)
                for (int i = 0; i < each; ++i) {
                    int area = i % 4;
                    int top = kPicH - (area + 1) * kBandH;
                    double x = 0, y = 0;
                    bool ok = false;
                    for (int attempt = 0; attempt < 600 && !ok; ++attempt) {
                        x = kInsetLeft + kTapSize + u(rng) * (kPicW - kInsetLeft - kInsetRight - 2 * kTapSize);
                        y = top + kInsetTop + kTapSize + u(rng) * (kBandH - kInsetTop - kInsetBottom - 2 * kTapSize);
                        ok = freeAt(x, y, reach(kSpecialSize));
                    }
                    if (!ok) throw std::runtime_error("no room for a special item in " + LevelDir(spec));
                    taken.push_back({x, y, reach(kSpecialSize)});
                    Item it;
                    it.hex = k.hex;
                    it.gid = gidOf(artPath(k.hex, false));
                    it.x = x;
                    it.y = y;
                    it.size = kSpecialSize;
                    it.tapSize = kTapSize;
                    it.area = area;
                    it.itemName = k.name;
                    it.itemIndex = index++;
                    specials.items.push_back(it);
                }
        }

        // Cover: decoys in front of more than half of the objects, each hiding a part of it.
        std::vector<scenepx::Placement> targets;
        std::vector<std::string> targetHexes;
        // Every place an object may show at is covered alike, so any choice hides it as well.
        for (const Layer& l : layers)
            for (const Item& it : l.items) {
                std::vector<std::pair<double, double>> places{{it.x, it.y}};
                places.insert(places.end(), it.alternatives.begin(), it.alternatives.end());
                for (auto [x, y] : places) {
                    targetHexes.push_back(it.hex);
                    targets.push_back({&Pixels().Get(moji_, it.hex, black), x, y, it.size, it.rotation, it.flip, {1, 1, 1}});
                }
            }
        Layer cover{"Cover", {}};
        std::vector<scenepx::Placement> covers;
        covers.reserve(targets.size() * 2);
        auto coveredShare = [&](const scenepx::Placement& t) {
            std::vector<const scenepx::Placement*> near;
            for (const auto& c : covers)
                if (std::hypot(c.cx - t.cx, c.cy - t.cy) < (c.size + t.size)) near.push_back(&c);
            return scenepx::CoveredShare(t, near, kPicW, kPicH);
        };
        std::vector<size_t> order(targets.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        size_t wanted = targets.size() * 3 / 5;
        for (size_t n = 0; n < wanted; ++n) {
            const scenepx::Placement& t = targets[order[n]];
            if (coveredShare(t) >= 0.1) continue;
            scenepx::Lab own = MeanOf(moji_, targetHexes[order[n]], black);
            for (int attempt = 0; attempt < 8; ++attempt) {
                Item c;
                // Of three decoys, the one whose colour is most like the object's.
                double closest = 1e9;
                for (int k = 0; k < 3; ++k) {
                    const std::string& hex = decoyPool[static_cast<size_t>(rng() % decoyPool.size())];
                    double de = scenepx::DeltaE2000(own, MeanOf(moji_, hex, black));
                    if (de < closest) {
                        closest = de;
                        c.hex = hex;
                    }
                }
                c.size = t.size * (1.0 + u(rng) * 0.6);
                c.rotation = (u(rng) - 0.5) * 40;
                c.flip = u(rng) < 0.5;
                double angle = u(rng) * 2 * kPi;
                scenepx::Placement cp{&Pixels().Get(moji_, c.hex, black), 0, 0, c.size, c.rotation, c.flip, {1, 1, 1}};
                // Slide the piece in from outside until it hides between 15% and 45% of the object.
                bool placed = false;
                for (double d = (t.size + c.size) * 0.55; d > 0 && !placed; d -= 2) {
                    cp.cx = t.cx + std::cos(angle) * d;
                    cp.cy = t.cy + std::sin(angle) * d;
                    covers.push_back(cp);
                    double share = coveredShare(t);
                    if (share > 0.45) {
                        covers.pop_back();
                        break;
                    }
                    if (share >= 0.15) {
                        bool others = true;
                        for (const auto& o : targets)
                            if (&o != &t && std::hypot(o.cx - cp.cx, o.cy - cp.cy) < (o.size + cp.size) && coveredShare(o) > 0.5)
                                others = false;
                        if (others) placed = true;
                        else {
                            covers.pop_back();
                            break;
                        }
                    } else {
                        covers.pop_back();
                    }
                }
                if (!placed) continue;
                c.x = cp.cx;
                c.y = cp.cy;
                int band = std::clamp(static_cast<int>((kPicH - c.y) / kBandH), 0, 3);
                c.area = spec.doodle ? 0 : band;
                c.gid = gidOf(artPath(c.hex, black));
                cover.items.push_back(c);
                break;
            }
        }

        // Area thumbnails and the level's thumbnail (shown as the previous level's next-level
        // picture), of the scene with its scenery and decoys.
        Canvas& shown = colour ? *colour : canvas;
        shown.MakeOpaque();
        SDL_Surface* source = shown.surface;
        std::vector<std::string> areaSprites;
        for (int band = 0; band < 5; ++band) {
            SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, 256, 192, 32, SDL_PIXELFORMAT_RGBA32);
            int b = band == 4 ? 0 : band;
            SDL_Rect src{0, (kPicH - (b + 1) * kBandH) * kPicScale, kPicW * kPicScale, kBandH * kPicScale};
            SDL_BlitScaled(source, &src, t, nullptr);
            std::string name = band == 4 ? "thumb.png" : "area" + std::to_string(band) + ".png";
            SavePng(t, dir / name);
            SDL_FreeSurface(t);
            if (band < 4) areaSprites.push_back(name);
        }

        const LevelSpec& next = NextOf(spec);
        std::string areaNames, areaFiles;
        for (size_t k = 0; k < 4; ++k) {
            areaNames += (k ? "|" : "") + theme.areas[k].name;
            areaFiles += (k ? "|" : "") + areaSprites[k];
        }
        std::vector<const Layer*> all{&scenery, &decoys};
        for (const Layer& l : layers) all.push_back(&l);
        if (!specials.items.empty()) all.push_back(&specials);
        all.push_back(&cover);
        WriteMap(dir / "level.tmj", spec, next.name,
                 "../" + std::string(next.number < 10 ? "0" : "") + std::to_string(next.number) + "/thumb.png",
                 maxToCollect, timer, areaNumber, areaNames, areaFiles, tileImages, all);
        return true;
    }

    static json Prop(const std::string& name, const std::string& type, const json& value) {
        return json{{"name", name}, {"type", type}, {"value", value}};
    }

    void WriteMap(const fs::path& path, const LevelSpec& spec, const std::string& nextName,
                  const std::string& nextSprite, int maxToCollect, int timer, int areaNumber,
                  const std::string& areaNames, const std::string& areaFiles,
                  const std::vector<std::tuple<std::string, int, int>>& tileImages,
                  const std::vector<const Layer*>& layers) const {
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
        props.push_back(Prop("ColoredSprit", "file", spec.doodle ? "map/colored.png" : ""));
        props.push_back(Prop("CrLevelName", "string", spec.name));
        props.push_back(Prop("MaxToCollect", "int", maxToCollect));
        props.push_back(Prop("NextLevelName", "string", nextName));
        props.push_back(Prop("NextLevelSprite", "file", nextSprite));
        props.push_back(Prop("Theme", "string", spec.theme->name));
        props.push_back(Prop("TimerValue", "int", timer));
        props.push_back(Prop("areaNames", "string", areaNames));
        props.push_back(Prop("areaSprites", "string", areaFiles));
        map["properties"] = props;

        json tiles = json::array();
        int tileW = 0, tileH = 0;
        for (size_t i = 0; i < tileImages.size(); ++i) {
            const auto& [image, w, h] = tileImages[i];
            tiles.push_back({{"id", i}, {"image", image}, {"imagewidth", w}, {"imageheight", h}});
            tileW = std::max(tileW, w);
            tileH = std::max(tileH, h);
        }
        map["tilesets"] = json::array({json{{"firstgid", 1},
                                            {"name", "objects"},
                                            {"columns", 0},
                                            {"grid", {{"orientation", "orthogonal"}, {"width", 1}, {"height", 1}}},
                                            {"margin", 0},
                                            {"spacing", 0},
                                            {"tilecount", tileImages.size()},
                                            {"tilewidth", tileW},
                                            {"tileheight", tileH},
                                            {"tiles", tiles}}});

        json jl = json::array();
        int layerId = 1, objectId = 1;
        json tiling = json::array({Prop("Tiles", "string", "picture"),
                                   Prop("TileColumns", "int", kPicW * kPicScale / kPictureTile),
                                   Prop("TileRows", "int", kPicH * kPicScale / kPictureTile)});
        if (spec.doodle) tiling.push_back(Prop("ColoredTiles", "string", "colored"));
        jl.push_back({{"id", layerId++}, {"name", "Illustration"}, {"type", "imagelayer"}, {"image", "map/picture.png"},
                      {"x", 0}, {"y", 0}, {"offsetx", 0}, {"offsety", 0}, {"opacity", 1}, {"visible", true},
                      {"properties", tiling}});
        auto r2 = [](double v) { return std::round(v * 100) / 100; };
        for (const Layer* layer : layers) {
            json objs = json::array();
            for (const Item& it : layer->items) {
                // Tile objects are anchored bottom-left and rotate clockwise about that corner:
                // place the anchor so the tile's centre lands on the item's centre.
                double th = it.rotation * kPi / 180.0, w = it.size, h = it.height > 0 ? it.height : it.size;
                double ax = it.x - (w / 2) * std::cos(th) - (h / 2) * std::sin(th);
                double ay = it.y - (w / 2) * std::sin(th) + (h / 2) * std::cos(th);
                json p = json::array();
                p.push_back(Prop("Area", "int", it.area));
                if (!it.colorItem.empty()) p.push_back(Prop("ColorItem", "file", it.colorItem));
                if (!it.itemName.empty()) {
                    p.push_back(Prop("ItemIndex", "int", it.itemIndex));
                    p.push_back(Prop("ItemName", "string", it.itemName));
                }
                if (!it.alternatives.empty()) {
                    std::string places;
                    for (auto [x, y] : it.alternatives) {
                        char buf[48];
                        std::snprintf(buf, sizeof buf, "%s%.2f,%.2f", places.empty() ? "" : ";", x, y);
                        places += buf;
                    }
                    p.push_back(Prop("Places", "string", places));
                }
                if (it.tapSize > 0) p.push_back(Prop("TapSize", "float", it.tapSize));
                if (!it.tint.empty()) p.push_back(Prop("Tint", "color", it.tint));
                // Tiled keeps a horizontal flip in the gid's top bit.
                std::uint32_t gid = static_cast<std::uint32_t>(it.gid) | (it.flip ? 0x80000000u : 0u);
                objs.push_back({{"id", objectId++}, {"gid", gid}, {"name", ""}, {"type", ""},
                                {"x", r2(ax)}, {"y", r2(ay)}, {"width", r2(w)}, {"height", r2(h)},
                                {"rotation", r2(it.rotation)}, {"visible", true}, {"properties", p}});
            }
            json lj = {{"id", layerId++}, {"name", layer->name}, {"type", "objectgroup"}, {"draworder", "index"},
                       {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}, {"objects", objs}};
            jl.push_back(lj);
        }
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
    std::vector<LevelSpec> specs_;
    std::map<std::string, SDL_Rect> sceneryBoxes_;  // per scenery drawing: its cut, pixels of kSceneryArt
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
