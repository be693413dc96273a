// levelbuild: turns a level map (Tiled JSON, see docs/content.md) into a built level template.
// It loads the map into a live level tree the way a designer lays one out (the illustration,
// one holder of placeholders per kind, the special items, the level's settings on the root's
// CollectablesManager), runs the game's own build on it (SetData, or setDoodleArtLevel and
// Removeveextras for doodle maps), sets what a designer sets on the built objects (area,
// tint, flips, coloured picture, tap area, candidate places) and saves the tree as a template. The scenery
// layers "Scenery" (large pieces standing on the picture), "Decoys" (drawn behind the hidden
// objects) and "Cover" (drawn in front of them) become plain sprites without a collider: they
// hide the objects but never catch a tap. In a doodle map their pieces may name a coloured
// drawing ("ColorItem"), shown once the level is completed. A scenery layer with the bool
// property "Baked" is already painted into the picture and is skipped.
//
//   levelbuild MAP.tmj OUT.template.json [ROOT]
//
// Files the map names are stored as content paths relative to ROOT (default: the generated
// content folder), which must hold them; the building blocks come from the content folder
// (templates/HiddenObject.template.json, templates/StripEntry.template.json). A map that breaks
// the layout is refused with one line per fault, naming the map, the layer or object and what
// is wrong; the exit code is then 1 and nothing is written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/challenges/SpecialItem.h"
#include "game/play/BackGround.h"
#include "game/play/CandidatePlaces.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/ColoredPiece.h"
#include "game/play/CollectablesManager.h"
#include "game/play/RegisterGameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledPicture.h"
#include "platform/scene/RegisterEngineComponents.h"
#include "platform/scene/Template.h"
#include "platform/scene/TiledMap.h"

namespace fs = std::filesystem;

namespace {

constexpr int kObjectLayer = 6;      // hidden objects
constexpr int kSpecialLayer = 7;     // special items
constexpr int kBackgroundLayer = 8;  // the illustration's collider
const char* const kSpecialItems = "SpecialItems";
const char* const kIllustration = "Illustration";
const char* const kScenery = "Scenery";  // large pieces standing on the picture
const char* const kDecoys = "Decoys";    // scenery sprites behind the hidden objects
const char* const kCover = "Cover";      // scenery sprites in front of them
constexpr int kSceneryOrder = 0;         // the picture's own, drawn after it
constexpr int kDecoyOrder = 1;           // the hidden objects draw at 2
constexpr int kCoverOrder = 3;
const char* const kObjectTemplate = "templates/HiddenObject.template.json";
const char* const kEntryTemplate = "templates/StripEntry.template.json";

// What a built object takes from its placeholder's map object beyond what the build copies.
struct PlaceholderData {
    int area = 0;
    std::optional<eng::Color> tint;
    bool flipH = false, flipV = false;
    std::shared_ptr<eng::Sprite> colorItem;  // doodle maps
    double tapSize = 0;                      // smallest side of the tap area, world units (0: the drawing's)
    std::vector<eng::Vector3> places;        // its own place and the map's alternatives (x, y, rotation)
};

bool IsSceneryLayer(const std::string& name) { return name == kScenery || name == kDecoys || name == kCover; }

class Builder {
public:
    Builder(eng::Engine& engine, const eng::TiledMap& map, std::string root)
        : engine_(engine), map_(map), root_(std::move(root)) {}

    // The built level's root, or nullptr when the map breaks the layout (see errors()).
    eng::GameObject* Build() {
        bool doodle = ReadSettings();
        levelRoot_ = engine_.CreateGameObject("Level");
        manager_ = levelRoot_->AddComponent<CollectablesManager>();
        MakeIllustration();
        MakeScenery(kScenery, kSceneryOrder, doodle);  // right after the picture, which draws at its order too
        MakeHolders(doodle);
        MakeSpecialItems();
        MakeScenery(kDecoys, kDecoyOrder, doodle);
        MakeScenery(kCover, kCoverOrder, doodle);
        eng::GameObject* entries = engine_.CreateGameObject("ScrollViewItems", levelRoot_);
        manager_->SvItemfabtemplateParent = entries;
        manager_->Collectableprefabtemplate = eng::AssetCodec<eng::Template>::Load(kObjectTemplate);
        manager_->SvItemfabtemplate = eng::AssetCodec<eng::Template>::Load(kEntryTemplate);
        if (!manager_->Collectableprefabtemplate) Fail(std::string("cannot load ") + kObjectTemplate);
        if (!manager_->SvItemfabtemplate) Fail(std::string("cannot load ") + kEntryTemplate);
        ApplySettings();
        if (!errors_.empty()) return nullptr;

        if (doodle) {
            manager_->setDoodleArtLevel();
            manager_->Removeveextras();
        } else {
            manager_->SetData();
        }
        FinishObjects(doodle);
        return levelRoot_;
    }

    const std::vector<std::string>& errors() const { return errors_; }

private:
    void Fail(const std::string& what) { errors_.push_back(map_.Where() + ": " + what); }

    // A file of the map as a sprite stored by its path under the root; null (fault noted) when
    // it lies outside the root or cannot be loaded.
    std::shared_ptr<eng::Sprite> SpriteOf(const std::string& file, const std::string& where) {
        fs::path rel = fs::path(file).lexically_relative(root_);
        if (rel.empty() || *rel.begin() == "..") {
            errors_.push_back(where + ": the file \"" + file + "\" lies outside " + root_);
            return nullptr;
        }
        std::string contentPath = rel.generic_string();
        if (engine_.Service<eng::Assets>().Resolve(contentPath).empty()) {
            errors_.push_back(where + ": unknown image \"" + file + "\"");
            return nullptr;
        }
        auto sprite = engine_.Service<eng::Assets>().LoadSprite(contentPath);
        if (!sprite) errors_.push_back(where + ": cannot load the image \"" + file + "\"");
        return sprite;
    }

    template <class T>
    T Required(std::optional<T> value, const char* name, const char* type) {
        if (!value) {
            if (map_.properties.Find(name)) Fail(std::string("property \"") + name + "\" must be of type " + type);
            else Fail(std::string("the map property \"") + name + "\" (" + type + ") is missing");
            return T{};
        }
        return *value;
    }

    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> out;
        for (size_t s = 0, e; s <= text.size(); s = e + 1) {
            e = text.find('|', s);
            if (e == std::string::npos) e = text.size();
            out.push_back(text.substr(s, e - s));
        }
        return out;
    }

    bool ReadSettings() {
        const eng::TiledProperties& p = map_.properties;
        artMode_ = Required(p.Int("ArtMode"), "ArtMode", "int");
        if (artMode_ != 0 && artMode_ != 1) Fail("ArtMode must be 0 (basic) or 1 (doodle)");
        crLevelName_ = Required(p.String("CrLevelName"), "CrLevelName", "string");
        nextLevelName_ = Required(p.String("NextLevelName"), "NextLevelName", "string");
        nextLevelSprite_ = Required(p.File("NextLevelSprite"), "NextLevelSprite", "file");
        maxToCollect_ = Required(p.Int("MaxToCollect"), "MaxToCollect", "int");
        timerValue_ = Required(p.Int("TimerValue"), "TimerValue", "int");
        areaNumber_ = Required(p.Int("AreaNumber"), "AreaNumber", "int");
        areaNames_ = Split(Required(p.String("areaNames"), "areaNames", "string"));
        std::string areaFiles = Required(p.String("areaSprites"), "areaSprites", "string");
        for (const std::string& f : Split(areaFiles))
            if (!f.empty()) areaSprites_.push_back(fs::path(FolderOfMap()) / f);
        coloredSprit_ = p.File("ColoredSprit").value_or("");
        if (artMode_ == 1 && coloredSprit_.empty()) Fail("a doodle map needs the file property \"ColoredSprit\"");
        return artMode_ == 1;
    }

    std::string FolderOfMap() const {
        std::string folder = fs::path(map_.path).parent_path().generic_string();
        return folder.empty() ? "." : folder;
    }

    void ApplySettings() {
        CollectablesManager& m = *manager_;
        m.ArtMode_ = artMode_ == 1 ? ArtMode::DoodleArt : ArtMode::BasicArt;
        m.AreaNumber = areaNumber_;
        m.TimerValue = timerValue_;
        m.areaNames = areaNames_;
        for (const fs::path& f : areaSprites_)
            m.areaSprites.push_back(SpriteOf(f.lexically_normal().generic_string(), map_.Where() + ": areaSprites"));
        m.CrLevelName = crLevelName_;
        if (!nextLevelSprite_.empty()) m.NextLevelSprite = SpriteOf(nextLevelSprite_, map_.Where() + ": NextLevelSprite");
        m.NextLevelName = nextLevelName_;
        m.MaxToCollect = maxToCollect_;
        // A tiled coloured twin is shown from its tiles; the whole picture stays the map's record.
        m.ColoredTiles = coloredTiles_;
        if (!coloredSprit_.empty() && coloredTiles_.empty())
            m.ColoredSprit = SpriteOf(coloredSprit_, map_.Where() + ": ColoredSprit");
    }

    // Child 0 of the level: the picture stretched over the whole map, its collider marking the
    // background. An image layer with the string property "Tiles" (a folder next to the map)
    // and the int properties "TileColumns" and "TileRows" is shown from that folder's tiles
    // instead, loaded as they come into view; its image stays the map's record of the picture.
    void MakeIllustration() {
        const eng::TiledLayer* layer = map_.FindLayer(kIllustration);
        eng::GameObject* go = engine_.CreateGameObject(kIllustration, levelRoot_);
        go->layer = kBackgroundLayer;
        auto* renderer = go->AddComponent<eng::SpriteRenderer>();
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        go->AddComponent<BackGround>();
        if (!layer || layer->kind != eng::TiledLayer::Kind::Image) {
            Fail(std::string("no image layer \"") + kIllustration + "\" (the level's picture)");
            return;
        }
        const eng::Vector2 mapSize{static_cast<float>(map_.width), static_cast<float>(map_.height)};
        if (auto tiles = layer->properties.String("Tiles")) {
            auto* picture = go->AddComponent<eng::TiledPicture>();
            picture->size = mapSize;
            picture->folder = TileFolder(*layer, *tiles, picture->columns, picture->rows);
            box->size = mapSize;
            if (auto colored = layer->properties.String("ColoredTiles")) {
                int columns = 0, rows = 0;  // the layer's cut, as for Tiles
                coloredTiles_ = TileFolder(*layer, *colored, columns, rows);
            }
            return;
        }
        renderer->sprite = SpriteOf(layer->image, map_.Where(*layer));
        if (!renderer->sprite) return;
        eng::Vector2 size = renderer->sprite->size();
        box->size = size;
        go->transform().localScale = {mapSize.x / size.x, mapSize.y / size.y, 1};
    }

    // The content path of a tile folder named by an image layer (relative to the map), with the
    // layer's cut; every tile must be there. Empty (fault noted) when it is not.
    std::string TileFolder(const eng::TiledLayer& layer, const std::string& folder, int& columns, int& rows) {
        const std::string where = map_.Where(layer);
        columns = layer.properties.Int("TileColumns").value_or(0);
        rows = layer.properties.Int("TileRows").value_or(0);
        if (columns <= 0 || rows <= 0) {
            errors_.push_back(where + ": a tiled picture needs the int properties TileColumns and TileRows above 0");
            return {};
        }
        fs::path rel = (fs::path(FolderOfMap()) / folder).lexically_normal().lexically_relative(root_);
        if (rel.empty() || *rel.begin() == "..") {
            errors_.push_back(where + ": the tile folder \"" + folder + "\" lies outside " + root_);
            return {};
        }
        const std::string content = rel.generic_string();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (engine_.Service<eng::Assets>().Resolve(eng::TiledPicture::TileFile(content, r, c)).empty()) {
                    errors_.push_back(where + ": missing tile \"" + eng::TiledPicture::TileFile(content, r, c) + "\"");
                    return {};
                }
        return content;
    }

    // Places a map object's sprite at its centre with its rotation and size; false when it cannot.
    bool Place(eng::GameObject* go, const eng::TiledLayer& layer, const eng::TiledObject& o,
               std::shared_ptr<eng::Sprite>& sprite) {
        std::string where = map_.Where(layer, o);
        if (!o.tile) {
            errors_.push_back(where + ": not a tile object (placeholders show the kind's picture)");
            return false;
        }
        sprite = SpriteOf(o.tile->image, where);
        if (!sprite) return false;
        eng::Vector2 size = sprite->size();
        go->transform().localPosition = {o.worldCenter.x, o.worldCenter.y, 0};
        go->transform().localRotation = eng::Quaternion::Euler(0, 0, o.worldRotation);
        go->transform().localScale = {o.worldSize.x / size.x, o.worldSize.y / size.y, 1};
        return true;
    }

    // The optional float property "TapSize" (map pixels) in world units; 0 when absent.
    double TapSizeOf(const eng::TiledLayer& layer, const eng::TiledObject& o) {
        auto tap = o.properties.Float("TapSize");
        if (!tap) return 0;
        if (*tap <= 0) {
            errors_.push_back(map_.Where(layer, o) + ": TapSize must be above 0");
            return 0;
        }
        return *tap / map_.tileWidth;
    }

    // The optional string property "Places" ("x,y;x,y", centres in map pixels): the other places
    // the object may lie at, turned as it is. Empty when absent; with the object's own place first.
    std::vector<eng::Vector3> PlacesOf(const eng::TiledLayer& layer, const eng::TiledObject& o) {
        auto text = o.properties.String("Places");
        if (!text || text->empty()) return {};
        std::vector<eng::Vector3> out{{o.worldCenter.x, o.worldCenter.y, o.worldRotation}};
        std::string list = *text;
        for (size_t s = 0, e; s <= list.size(); s = e + 1) {
            e = list.find(';', s);
            if (e == std::string::npos) e = list.size();
            std::string item = list.substr(s, e - s);
            double px = 0, py = 0;
            char rest = 0;
            if (std::sscanf(item.c_str(), "%lf,%lf%c", &px, &py, &rest) != 2) {
                errors_.push_back(map_.Where(layer, o) + ": Places holds \"" + item + "\", not x,y");
                return {};
            }
            eng::Vector2 w = map_.PixelToWorld(px, py);
            out.push_back({w.x, w.y, o.worldRotation});
        }
        return out;
    }

    // A drawing smaller than a finger gets the larger tap area, centred on it (collider units).
    static eng::Vector2 TapArea(eng::Vector2 drawing, eng::Vector3 scale, double tapSize) {
        return {std::max(drawing.x, static_cast<float>(tapSize / scale.x)),
                std::max(drawing.y, static_cast<float>(tapSize / scale.y))};
    }

    int RequiredArea(const eng::TiledLayer& layer, const eng::TiledObject& o) {
        auto area = o.properties.Int("Area");
        if (!area) errors_.push_back(map_.Where(layer, o) + ": the int property \"Area\" is missing");
        else if (*area < 0 || *area > 3) errors_.push_back(map_.Where(layer, o) + ": Area must be 0 to 3");
        return area.value_or(0);
    }

    void MakeHolders(bool doodle) {
        for (const eng::TiledLayer& layer : map_.layers) {
            if (layer.kind != eng::TiledLayer::Kind::Object || layer.name == kSpecialItems || IsSceneryLayer(layer.name))
                continue;
            eng::GameObject* holder = engine_.CreateGameObject(layer.name, levelRoot_);
            manager_->Collectableholder.emplace_back(holder);
            std::vector<PlaceholderData>& data = placeholders_.emplace_back();
            const eng::TiledTile* picture = nullptr;
            for (const eng::TiledObject& o : layer.objects) {
                eng::GameObject* go = engine_.CreateGameObject("Placeholder", holder);
                auto* renderer = go->AddComponent<eng::SpriteRenderer>();
                PlaceholderData d;
                d.area = RequiredArea(layer, o);
                d.tint = o.properties.ColorValue("Tint");
                d.flipH = o.flipH;
                d.flipV = o.flipV;
                d.tapSize = TapSizeOf(layer, o);
                d.places = PlacesOf(layer, o);
                if (doodle) {
                    auto colour = o.properties.File("ColorItem");
                    if (!colour || colour->empty())
                        errors_.push_back(map_.Where(layer, o) + ": the file property \"ColorItem\" is missing");
                    else d.colorItem = SpriteOf(*colour, map_.Where(layer, o));
                }
                data.push_back(d);
                if (!Place(go, layer, o, renderer->sprite)) continue;
                if (!picture) picture = o.tile;
                else if (o.tile->image != picture->image)
                    errors_.push_back(map_.Where(layer, o) + ": shows \"" + o.tile->image +
                                      "\", not the kind's picture \"" + picture->image + "\"");
            }
        }
        if (manager_->Collectableholder.empty()) Fail("no object layer of hidden objects");
    }

    void MakeSpecialItems() {
        const eng::TiledLayer* layer = map_.FindLayer(kSpecialItems);
        if (!layer) return;
        if (layer->kind != eng::TiledLayer::Kind::Object) {
            errors_.push_back(map_.Where(*layer) + ": must be an object layer");
            return;
        }
        eng::GameObject* group = engine_.CreateGameObject(kSpecialItems, levelRoot_);
        std::map<std::string, int> icons;  // icon number by item name, in order of first appearance
        std::map<int, int> indexUse;
        for (const eng::TiledObject& o : layer->objects) {
            std::string where = map_.Where(*layer, o);
            auto name = o.properties.String("ItemName");
            auto index = o.properties.Int("ItemIndex");
            if (!name || name->empty()) errors_.push_back(where + ": the string property \"ItemName\" is missing");
            if (!index) errors_.push_back(where + ": the int property \"ItemIndex\" is missing");
            else if (indexUse[*index]++) errors_.push_back(where + ": ItemIndex " + std::to_string(*index) + " is used twice");
            RequiredArea(*layer, o);
            eng::GameObject* go = engine_.CreateGameObject(name.value_or("SpecialItem"), group);
            go->layer = kSpecialLayer;
            auto* renderer = go->AddComponent<eng::SpriteRenderer>();
            renderer->sortingOrder = 2;
            auto* box = go->AddComponent<eng::BoxCollider2D>();
            auto* item = go->AddComponent<SpecialItem>();
            item->ItemName = name.value_or("");
            item->ItemIndex = index.value_or(0);
            auto icon = icons.emplace(item->ItemName, static_cast<int>(icons.size())).first;
            item->Item = icon->second;
            manager_->SpecialItems.emplace_back(item);
            if (Place(go, *layer, o, renderer->sprite))
                box->size = TapArea(renderer->sprite->size(), go->transform().localScale, TapSizeOf(*layer, o));
        }
    }

    // A layer of scenery sprites: each map object a sprite at the given order, no collider; in
    // a doodle map, one naming a coloured drawing colours in with the picture.
    void MakeScenery(const char* name, int order, bool doodle) {
        const eng::TiledLayer* layer = map_.FindLayer(name);
        if (!layer) return;
        if (layer->kind != eng::TiledLayer::Kind::Object) {
            errors_.push_back(map_.Where(*layer) + ": must be an object layer");
            return;
        }
        if (layer->properties.Bool("Baked").value_or(false)) return;  // painted into the picture already
        eng::GameObject* group = engine_.CreateGameObject(name, levelRoot_);
        for (const eng::TiledObject& o : layer->objects) {
            eng::GameObject* go = engine_.CreateGameObject("Piece", group);
            auto* renderer = go->AddComponent<eng::SpriteRenderer>();
            renderer->sortingOrder = order;
            if (auto tint = o.properties.ColorValue("Tint")) renderer->color = *tint;
            renderer->flipX = o.flipH;
            renderer->flipY = o.flipV;
            Place(go, *layer, o, renderer->sprite);
            auto colour = o.properties.File("ColorItem");
            if (!colour || colour->empty()) continue;
            if (!doodle) {
                errors_.push_back(map_.Where(*layer, o) + ": only a doodle map's pieces colour in (\"ColorItem\")");
                continue;
            }
            // Checked here, read only when the level is completed.
            if (auto sprite = SpriteOf(*colour, map_.Where(*layer, o)))
                go->AddComponent<ColoredPiece>()->colored = sprite->name();
        }
    }

    // What the build does not copy from the placeholders: area, tint, flips, coloured picture, tap area.
    void FinishObjects(bool doodle) {
        for (size_t i = 0; i < manager_->collectableObjs.size(); ++i)
            for (Obj& o : manager_->collectableObjs[i].AllObjs) {
                const PlaceholderData& d = placeholders_[i][static_cast<size_t>(o.id)];
                eng::GameObject* go = o.obj;
                auto* renderer = go->GetComponent<eng::SpriteRenderer>();
                if (renderer) {
                    if (d.tint) renderer->color = *d.tint;
                    renderer->flipX = d.flipH;
                    renderer->flipY = d.flipV;
                    if (auto* box = go->GetComponent<eng::BoxCollider2D>(); box && renderer->sprite) {
                        box->size = TapArea(renderer->sprite->size(), go->transform().localScale, d.tapSize);
                    }
                }
                if (d.places.size() > 1) go->AddComponent<CandidatePlaces>()->places = d.places;
                ClickAbleObject* clickable = o.clickAbleObject;
                if (!clickable) continue;
                clickable->Area = d.area;
                eng::GameObject* colour = clickable->ColorItem;
                if (!colour) continue;
                if (!doodle) {
                    engine_.DestroyImmediate(colour);  // only doodle objects colour in
                    continue;
                }
                if (auto* r = colour->GetComponent<eng::SpriteRenderer>()) {
                    r->sprite = d.colorItem;
                    r->flipX = d.flipH;
                    r->flipY = d.flipV;
                }
            }
    }

    eng::Engine& engine_;
    const eng::TiledMap& map_;
    std::string root_;                                        // content paths are relative to it
    eng::GameObject* levelRoot_ = nullptr;
    CollectablesManager* manager_ = nullptr;
    std::vector<std::vector<PlaceholderData>> placeholders_;  // per kind, per placeholder
    std::vector<std::string> errors_;                         // faults, in map order

    int artMode_ = 0, maxToCollect_ = 0, timerValue_ = 0, areaNumber_ = 0;
    std::string crLevelName_, nextLevelName_, nextLevelSprite_, coloredSprit_, coloredTiles_;
    std::vector<std::string> areaNames_;
    std::vector<fs::path> areaSprites_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: levelbuild MAP.tmj OUT.template.json [ROOT]\n");
        return 2;
    }
    std::string mapPath = argv[1], outPath = argv[2];
    std::string root = fs::absolute(argc == 4 ? argv[3] : HO_GENERATED_DIR).lexically_normal().generic_string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();

    eng::RegisterEngineComponents();
    RegisterGameComponents();
    eng::Engine engine;
    // A level kept in the content folder still finds the generated interface pictures; any other
    // root stands in for the generated folder.
    std::string content = fs::absolute(HO_CONTENT_DIR).lexically_normal().generic_string();
    while (content.size() > 1 && content.back() == '/') content.pop_back();
    if (root != content) engine.Service<eng::Assets>().SetGeneratedDir(root);
    std::string error;
    auto map = eng::TiledMap::Load(fs::absolute(mapPath).lexically_normal().generic_string(), &error);
    if (!map) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Builder builder(engine, *map, root);
    eng::GameObject* level = builder.Build();
    if (!level) {
        for (const std::string& e : builder.errors()) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    auto built = eng::Template::Capture(level);
    std::error_code ec;
    fs::path out(outPath);
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    if (!built || !built->Save(outPath)) {
        std::fprintf(stderr, "levelbuild: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
