// TiledMap: JSON parsing of maps and tilesets, gid lookup and the world placement of tile
// objects. Every fault found is collected, so one refusal lists all of them.
#include "platform/scene/TiledMap.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/File.h"

namespace eng {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The low 28 bits of a raw gid hold the tile number; the top four are cleared before any lookup.
// For example 0x80000005 becomes gid 5 with the horizontal flip set.
constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;
constexpr std::uint32_t kFlipH = 0x80000000u;
constexpr std::uint32_t kFlipV = 0x40000000u;
constexpr double kPi = 3.14159265358979323846;

// Joins a relative path to the folder and folds the dots by text alone, without touching the disk:
// "assets/maps" with "../tiles/a.png" gives "assets/tiles/a.png". An absolute path ignores the
// folder. An empty name stays empty, so callers can still tell that nothing was named, where
// joining would have turned it into the folder itself.
std::string Resolve(const std::string& folder, const std::string& file) {
    if (file.empty()) return file;
    fs::path p(file);
    if (p.is_relative()) p = fs::path(folder) / p;
    return p.lexically_normal().generic_string();
}

// A bare file name has no parent, so "." stands in for it; Resolve later normalises "./a.png" back
// to "a.png".
std::string FolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().generic_string();
    return folder.empty() ? "." : folder;
}

// Returns null for a missing key, and also when the node is no object, since find then gives
// end(). The pointer leads into the node and lives only as long as it does. A key holding JSON
// null still counts as present.
const Json* Member(const Json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// A whole number within int's range, or nothing: a larger one would wrap or overflow when read.
std::optional<int> AsInt(const Json& v) {
    // The parser stores non-negative whole numbers as unsigned, so these are tested first: a value
    // above the signed 64-bit range would change its meaning if fetched as long long. The branch
    // below then handles negatives. A number written as 5.0 is a float and is refused.
    if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(n);
    }
    if (!v.is_number_integer()) return std::nullopt;
    auto n = v.get<long long>();
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

// Coordinates, sizes and angles beyond this (in pixels or degrees) are no map's: they would not
// survive the conversion to the engine's single-precision world.
constexpr double kLargestNumber = 1e9;

// Fills the map in one pass and keeps going after a fault, putting a fallback in the bad field so
// later parts can still be checked. A map filled with faults is therefore partly made of
// fallbacks, and must be used only when ok() holds after Read. It keeps a reference, so the map
// must outlive the reader.
class Reader {
public:
    explicit Reader(TiledMap& map) : map_(map) {}

    // The sizes must be read before the layers, because Place divides by the tile size while each
    // object is being read. A document that is no map at all stops here, as checking its members
    // would only add noise.
    void Read(const Json& doc) {
        if (!doc.is_object() || doc.value("type", std::string()) != "map") {
            Fail(map_.Where() + ": not a Tiled map (no \"type\": \"map\")");
            return;
        }
        if (doc.value("orientation", std::string()) != "orthogonal")
            Fail(map_.Where() + ": only orthogonal maps are read");
        if (doc.value("infinite", false)) Fail(map_.Where() + ": infinite maps are not read");
        map_.width = PositiveInt(doc, "width", map_.Where());
        map_.height = PositiveInt(doc, "height", map_.Where());
        map_.tileWidth = PositiveInt(doc, "tilewidth", map_.Where());
        map_.tileHeight = PositiveInt(doc, "tileheight", map_.Where());
        ReadProperties(doc, map_.properties, map_.Where(), FolderOf(map_.path));

        if (const Json* sets = Member(doc, "tilesets")) {
            if (!sets->is_array()) Fail(map_.Where() + ": \"tilesets\" is not an array");
            else
                for (const Json& s : *sets) ReadTileset(s);
        }
        const Json* layers = Member(doc, "layers");
        if (!layers || !layers->is_array()) Fail(map_.Where() + ": no \"layers\" array");
        else ReadLayers(*layers);
        // Runs last, when both tilesets and layers are complete: the links are raw pointers into
        // the tilesets' vectors, which growing those vectors would leave dangling.
        LinkTiles();
    }

    // Joins the messages with a newline between them and none at the end; with no faults the
    // result is empty.
    std::string Errors() const {
        std::string out;
        for (const std::string& e : errors_) out += (out.empty() ? "" : "\n") + e;
        return out;
    }
    bool ok() const { return errors_.empty(); }

private:
    void Fail(std::string message) { errors_.push_back(std::move(message)); }

    // Missing, non-whole, out-of-range, zero and negative values all end in the same message. The
    // 0 returned can't be mistaken for a valid size, and Place tests for it before dividing.
    int PositiveInt(const Json& node, const char* key, const std::string& where) {
        const Json* v = Member(node, key);
        std::optional<int> n = v ? AsInt(*v) : std::nullopt;
        if (!n || *n <= 0) {
            Fail(fmt::format("{}: \"{}\" must be a positive whole number", where, key));
            return 0;
        }
        return *n;
    }

    // Absence is allowed and silently gives the fallback; a value that is present but not a whole
    // int is a fault, even though the fallback is returned then too.
    int OptionalInt(const Json& node, const char* key, const std::string& where, int fallback) {
        const Json* v = Member(node, key);
        if (!v) return fallback;
        std::optional<int> n = AsInt(*v);
        if (!n) {
            Fail(fmt::format("{}: \"{}\" must be a whole number", where, key));
            return fallback;
        }
        return *n;
    }

    double Number(const Json& node, const char* key, const std::string& where, double fallback) {
        const Json* v = Member(node, key);
        if (!v) return fallback;
        // The comparison is written as "not within" rather than "beyond", so that a NaN, which
        // fails every comparison, would be refused as well.
        if (!v->is_number() || !(std::fabs(v->get<double>()) <= kLargestNumber)) {
            Fail(fmt::format("{}: \"{}\" must be a number between -{:g} and {:g}", where, key, kLargestNumber,
                             kLargestNumber));
            return fallback;
        }
        return v->get<double>();
    }

    // Appends each well-formed property to the output and skips a bad one after noting it, so one
    // bad entry doesn't hide faults in the next. The folder is that of the file holding the node,
    // which differs between a map and an external tileset; file properties are resolved against
    // it.
    void ReadProperties(const Json& node, TiledProperties& out, const std::string& where, const std::string& folder) {
        const Json* props = Member(node, "properties");
        if (!props) return;
        if (!props->is_array()) {
            Fail(where + ": \"properties\" is not an array");
            return;
        }
        for (const Json& p : *props) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                Fail(where + ": a property without a name");
                continue;
            }
            TiledProperty prop;
            prop.name = p["name"].get<std::string>();
            // A property without a type is taken as a string.
            prop.type = p.value("type", std::string("string"));
            std::string at = fmt::format("{}: property \"{}\"", where, prop.name);
            const Json* value = Member(p, "value");
            if (!value) {
                Fail(at + ": no value");
                continue;
            }
            if (prop.type == "string" || prop.type == "file" || prop.type == "color") {
                if (!value->is_string()) {
                    Fail(fmt::format("{}: a {} property needs a text value", at, prop.type));
                    continue;
                }
                prop.text = value->get<std::string>();
                // The path is made complete here, so TiledProperties::File can hand it out without
                // knowing which file it came from.
                if (prop.type == "file") prop.text = Resolve(folder, prop.text);
                // An empty colour is let through as unset; ColorValue then returns nothing for it.
                // The text is kept as written and parsed again on each request.
                if (prop.type == "color" && !prop.text.empty() && !ParseTiledColor(prop.text)) {
                    Fail(fmt::format("{}: \"{}\" is not a colour (#AARRGGBB)", at, prop.text));
                    continue;
                }
            } else if (prop.type == "int" || prop.type == "object") {
                std::optional<int> n = AsInt(*value);
                if (!n) {
                    Fail(fmt::format("{}: an {} property needs a whole number ({} at most)", at, prop.type, INT_MAX));
                    continue;
                }
                // A double holds every 32-bit int exactly, so Int can cast the number back without
                // loss.
                prop.number = *n;
                prop.text = std::to_string(*n);
            } else if (prop.type == "float") {
                if (!value->is_number() || !(std::fabs(value->get<double>()) <= kLargestNumber)) {
                    Fail(fmt::format("{}: a float property needs a number between -{:g} and {:g}", at,
                                     kLargestNumber, kLargestNumber));
                    continue;
                }
                prop.number = value->get<double>();
                prop.text = value->dump();
            } else if (prop.type == "bool") {
                if (!value->is_boolean()) {
                    Fail(at + ": a bool property needs true or false");
                    continue;
                }
                prop.flag = value->get<bool>();
                prop.text = prop.flag ? "true" : "false";
            } else if (prop.type == "class") {
                // A class value is kept as its JSON text and its members aren't checked; none of
                // the typed getters returns it.
                prop.text = value->dump();
            } else {
                Fail(fmt::format("{}: unknown property type \"{}\"", at, prop.type));
                continue;
            }
            out.items.push_back(std::move(prop));
        }
    }

    // Reads one entry of the map's tileset list, whether its tiles are written inline or in a file
    // of their own. Each early return leaves the set out of the map, so objects using its gids may
    // be reported again by LinkTiles.
    void ReadTileset(const Json& ref) {
        if (!ref.is_object()) {
            Fail(map_.Where() + ": a tileset entry is not an object");
            return;
        }
        TiledTileset set;
        // The first gid is taken from the map's entry even for an external tileset, because the
        // numbering belongs to the map: the same tileset file can start at a different gid in
        // another map.
        const Json* first = Member(ref, "firstgid");
        std::optional<int> firstgid = first ? AsInt(*first) : std::nullopt;
        if (!firstgid || *firstgid < 1) {
            Fail(map_.Where() + ": a tileset without a positive \"firstgid\"");
            return;
        }
        set.firstgid = *firstgid;
        const Json* body = &ref;
        // Declared outside the block below because body may point at it until the end of the
        // method.
        Json external;
        std::string folder = FolderOf(map_.path);
        if (const Json* source = Member(ref, "source")) {
            // A source that isn't text becomes an empty path, which falls into the same "cannot
            // read" fault as a missing file.
            set.source = Resolve(folder, source->is_string() ? source->get<std::string>() : std::string());
            std::string where = fmt::format("{}: tileset \"{}\"", map_.Where(), set.source);
            std::string text;
            if (set.source.empty() || !File::ReadAllText(set.source, text)) {
                Fail(where + ": cannot read the file");
                return;
            }
            external = Json::parse(text, nullptr, false);
            if (external.is_discarded() || !external.is_object()) {
                Fail(where + ": not JSON");
                return;
            }
            body = &external;
            // From here on, images and file properties are relative to the tileset's own file.
            // With a map in "maps" and a tileset in "tiles", an image "a.png" means "tiles/a.png".
            folder = FolderOf(set.source);
        }
        set.name = body->value("name", std::string());
        std::string where = fmt::format("{}: tileset \"{}\"", map_.Where(), set.name.empty() ? set.source : set.name);
        if (Member(*body, "image")) {
            Fail(where + ": only image-collection tilesets are read (this one is one picture)");
            return;
        }
        if (const Json* tiles = Member(*body, "tiles")) {
            if (!tiles->is_array()) {
                Fail(where + ": \"tiles\" is not an array");
                return;
            }
            for (const Json& t : *tiles) {
                std::optional<int> id = t.is_object() && t.contains("id") ? AsInt(t["id"]) : std::nullopt;
                if (!id) {
                    Fail(where + ": a tile without a whole-number id");
                    continue;
                }
                TiledTile tile;
                // Ids are local to the tileset and may have gaps, so the id is stored and searched
                // for later rather than taken from the position in the array.
                tile.id = *id;
                std::string at = fmt::format("{}, tile {}", where, tile.id);
                const Json* image = Member(t, "image");
                if (!image || !image->is_string() || image->get<std::string>().empty()) {
                    Fail(at + ": no image");
                    continue;
                }
                tile.image = Resolve(folder, image->get<std::string>());
                // Zero means the size wasn't given.
                tile.imageWidth = OptionalInt(t, "imagewidth", at, 0);
                tile.imageHeight = OptionalInt(t, "imageheight", at, 0);
                ReadProperties(t, tile.properties, at, folder);
                set.tiles.push_back(std::move(tile));
            }
        }
        map_.tilesets.push_back(std::move(set));
    }

    // Flattens the layer tree: a group adds no layer of its own, and its inner layers are appended
    // at the place where the group stood. Layers a, group(b, c), d end up as a, b, c, d.
    void ReadLayers(const Json& layers) {
        for (const Json& l : layers) {
            if (!l.is_object()) {
                Fail(map_.Where() + ": a layer is not an object");
                continue;
            }
            TiledLayer layer;
            // The fault location here is only the map, since the layer's name isn't known yet; it
            // has to be set before map_.Where(layer) is called.
            layer.id = OptionalInt(l, "id", map_.Where(), 0);
            layer.name = l.value("name", std::string());
            std::string type = l.value("type", std::string());
            if (type == "group") {
                if (const Json* inner = Member(l, "layers"); inner && inner->is_array()) ReadLayers(*inner);
                continue;
            }
            layer.visible = l.value("visible", true);
            std::string where = map_.Where(layer);
            layer.opacity = Number(l, "opacity", where, 1);
            ReadProperties(l, layer.properties, where, FolderOf(map_.path));
            if (type == "tilelayer") {
                layer.kind = TiledLayer::Kind::Tile;
            } else if (type == "imagelayer") {
                layer.kind = TiledLayer::Kind::Image;
                const Json* image = Member(l, "image");
                if (!image || !image->is_string() || image->get<std::string>().empty())
                    Fail(where + ": an image layer without an image");
                else layer.image = Resolve(FolderOf(map_.path), image->get<std::string>());
            } else if (type == "objectgroup") {
                layer.kind = TiledLayer::Kind::Object;
                const Json* objects = Member(l, "objects");
                if (objects && !objects->is_array()) Fail(where + ": \"objects\" is not an array");
                else if (objects)
                    for (const Json& o : *objects) ReadObject(o, layer);
            } else {
                Fail(fmt::format("{}: unknown layer type \"{}\"", where, type));
                continue;
            }
            // Added only after its objects are read, so ReadObject works on the local layer. One
            // of unknown type never gets here.
            map_.layers.push_back(std::move(layer));
        }
    }

    // Fills one object and places it. The id has to be read before the object's location text is
    // built, and gid, size and rotation before Place, which uses all of them.
    void ReadObject(const Json& o, TiledLayer& layer) {
        if (!o.is_object()) {
            Fail(map_.Where(layer) + ": an object is not an object");
            return;
        }
        TiledObject obj;
        obj.id = OptionalInt(o, "id", map_.Where(layer), 0);
        std::string where = map_.Where(layer, obj);
        obj.name = o.value("name", std::string());
        // The kind may be stored under either key; "class" wins when both are present.
        obj.type = o.contains("class") ? o.value("class", std::string()) : o.value("type", std::string());
        obj.visible = o.value("visible", true);
        // Checked separately because Number treats an absent key as fine and would put the object
        // at 0 without a word.
        for (const char* key : {"x", "y"})
            if (!Member(o, key)) Fail(fmt::format("{}: no \"{}\"", where, key));
        obj.x = Number(o, "x", where, 0);
        obj.y = Number(o, "y", where, 0);
        obj.width = Number(o, "width", where, 0);
        obj.height = Number(o, "height", where, 0);
        obj.rotation = Number(o, "rotation", where, 0);
        if (const Json* gid = Member(o, "gid")) {
            // A negative gid is stored as signed and so fails this test. The range isn't limited
            // to int here, because a flip flag in the top bit takes a valid gid past INT_MAX.
            if (!gid->is_number_unsigned()) {
                Fail(where + ": \"gid\" must be a whole number");
            } else {
                auto raw = gid->get<std::uint64_t>();
                auto bits = static_cast<std::uint32_t>(raw);
                obj.gid = static_cast<int>(bits & kGidMask);
                obj.flipH = (bits & kFlipH) != 0;
                obj.flipV = (bits & kFlipV) != 0;
                // The full 64-bit value is tested since the cast above drops the high half:
                // 0x100000005 would otherwise pass as gid 5. A gid with flags but no tile number,
                // such as 0x80000000, is refused because 0 marks an object that is no tile.
                if (raw > 0xFFFFFFFFull || obj.gid == 0) Fail(fmt::format("{}: gid {} is not a tile", where, raw));
                else if (obj.width <= 0 || obj.height <= 0)
                    Fail(where + ": a tile object needs a positive width and height");
            }
        }
        ReadProperties(o, obj.properties, where, FolderOf(map_.path));
        Place(obj);
        layer.objects.push_back(std::move(obj));
    }

    // Finds the centre by rotating the offset from anchor to centre, as the rotation turns about
    // the anchor and not the middle. A 64 by 32 tile at (100, 100) turned by 90 degrees has the
    // offset (32, -16), which turns into (16, 32), giving the centre (116, 132).
    void Place(TiledObject& obj) const {
        double th = obj.rotation * kPi / 180.0, c = std::cos(th), s = std::sin(th);
        double w = obj.width, h = obj.height;
        // Tile objects hang up from their bottom-left anchor; shapes down from their top-left.
        double lx = w / 2, ly = obj.gid ? -h / 2 : h / 2;
        double cx = obj.x + lx * c - ly * s, cy = obj.y + lx * s + ly * c;
        obj.pixelCenter = {static_cast<float>(cx), static_cast<float>(cy)};
        // A bad tile size has been read as 0; the world values are then left alone instead of
        // dividing by zero.
        if (map_.tileWidth > 0 && map_.tileHeight > 0) {
            obj.worldCenter = map_.PixelToWorld(cx, cy);
            obj.worldSize = {static_cast<float>(w / map_.tileWidth), static_cast<float>(h / map_.tileHeight)};
        }
        // The sign changes because y points down in pixels and up in the world, which reverses the
        // direction of turning.
        obj.worldRotation = static_cast<float>(-obj.rotation);
    }

    // Gives each tile object a pointer to its tile, owned by the map's tilesets. The pointers hold
    // only while those vectors aren't changed, and a copy of the map would still point into the
    // original.
    void LinkTiles() {
        for (TiledLayer& layer : map_.layers)
            for (TiledObject& obj : layer.objects) {
                if (!obj.gid) continue;
                obj.tile = map_.TileOf(obj.gid);
                if (!obj.tile) Fail(fmt::format("{}: gid {} is in no tileset", map_.Where(layer, obj), obj.gid));
            }
    }

    TiledMap& map_;                    // being filled
    std::vector<std::string> errors_;  // in file order
};

// Puts the message in the caller's string if there is one, and otherwise in the log, so a refusal
// is reported once and in one place.
std::unique_ptr<TiledMap> Refuse(const std::string& message, std::string* error) {
    if (error) *error = message;
    else Log::Error(message);
    return nullptr;
}

}  // namespace

// A linear search that returns the first match, so with duplicate names the later ones are hidden.
// The pointer is valid until items changes.
const TiledProperty* TiledProperties::Find(const std::string& name) const {
    for (const TiledProperty& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

// The type must match exactly: an "object" property also holds a whole number, but gives nothing
// here, just like a missing name.
std::optional<int> TiledProperties::Int(const std::string& name) const {
    const TiledProperty* p = Find(name);
    if (!p || p->type != "int") return std::nullopt;
    return static_cast<int>(p->number);
}

// An int is accepted too, since it widens to a double without loss; Int doesn't accept a float in
// return.
std::optional<double> TiledProperties::Float(const std::string& name) const {
    const TiledProperty* p = Find(name);
    if (!p || (p->type != "int" && p->type != "float")) return std::nullopt;
    return p->number;
}

std::optional<bool> TiledProperties::Bool(const std::string& name) const {
    const TiledProperty* p = Find(name);
    if (!p || p->type != "bool") return std::nullopt;
    return p->flag;
}

std::optional<std::string> TiledProperties::String(const std::string& name) const {
    const TiledProperty* p = Find(name);
    if (!p || p->type != "string") return std::nullopt;
    return p->text;
}

std::optional<std::string> TiledProperties::File(const std::string& name) const {
    const TiledProperty* p = Find(name);
    if (!p || p->type != "file") return std::nullopt;
    return p->text;
}

std::optional<Color> TiledProperties::ColorValue(const std::string& name) const {
    const TiledProperty* p = Find(name);
    if (!p || p->type != "color") return std::nullopt;
    return ParseTiledColor(p->text);
}

// Takes "#RRGGBB" or "#AARRGGBB" and scales each byte to 0..1, with alpha moved from first to
// last. "#80FF0000" gives bytes 128, 255, 0, 0 and so the colour (1, 0, 0, about 0.5).
std::optional<Color> ParseTiledColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    unsigned v[4] = {255, 0, 0, 0};
    bool alpha = text.size() == 9;
    // v is ordered alpha, red, green, blue. Without alpha the filling starts at index 1, which
    // leaves the preset 255, so "#FF8000" comes out opaque.
    for (size_t i = 0, k = alpha ? 0 : 1; 1 + 2 * i < text.size(); ++i, ++k) {
        char digits[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        char* end = nullptr;
        long byte = std::strtol(digits, &end, 16);
        // The end pointer must have passed both characters, which refuses "1G". Signs and a
        // leading space need their own test, because strtol skips or accepts them and would read
        // "+F" as 15.
        if (end != digits + 2 || digits[0] == '-' || digits[0] == '+' || digits[0] == ' ') return std::nullopt;
        v[k] = static_cast<unsigned>(byte);
    }
    return Color{v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f, v[0] / 255.0f};
}

std::unique_ptr<TiledMap> TiledMap::Load(const std::string& path, std::string* error) {
    std::string text;
    if (!File::Exists(path) || !File::ReadAllText(path, text)) return Refuse(path + ": cannot read the file", error);
    return Parse(text, path, error);
}

// Builds a map from text already in memory. The path is used in messages and as the base for
// relative files, so external tilesets are still read from disk. The result is either a complete
// map or null; on success a given error string is emptied.
std::unique_ptr<TiledMap> TiledMap::Parse(const std::string& text, const std::string& path, std::string* error) {
    auto map = std::make_unique<TiledMap>();
    map->path = path;
    // The false turns parse exceptions off, so bad syntax shows up as a discarded value; the try
    // block below is for type mismatches met while reading.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Refuse(path + ": not JSON", error);
    Reader reader(*map);
    try {
        reader.Read(doc);
    } catch (const Json::exception& e) {
        // A member of a type the reader does not check for itself (e.g. a number as a name).
        std::string what = e.what();
        // The library starts its messages with a bracketed tag such as
        // "[json.exception.type_error.302] "; the text after it is kept, or the whole message if
        // no tag is found.
        auto tagEnd = what.find("] ");
        return Refuse(path + ": malformed: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2)), error);
    }
    if (!reader.ok()) return Refuse(reader.Errors(), error);
    if (error) error->clear();
    return map;
}

// Returns the first layer of that name, including those that came from inside groups; a group's
// own name isn't found.
const TiledLayer* TiledMap::FindLayer(const std::string& name) const {
    for (const TiledLayer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

// The owner is the set with the highest first gid not above the one asked for, whatever order the
// sets are in. With sets starting at 1 and 101, gid 105 belongs to the second as local id 4. If
// that set has no such id the result is null; lower sets aren't tried. Flip flags must already be
// removed.
const TiledTile* TiledMap::TileOf(int gid) const {
    const TiledTileset* owner = nullptr;
    for (const TiledTileset& s : tilesets)
        if (s.firstgid <= gid && (!owner || s.firstgid > owner->firstgid)) owner = &s;
    if (!owner) return nullptr;
    for (const TiledTile& t : owner->tiles)
        if (t.id == gid - owner->firstgid) return &t;
    return nullptr;
}

// Moves the origin to the middle of the map, turns y upward and makes one tile one unit. On a 20
// by 10 map of 32-pixel tiles, pixel (0, 0) becomes (-10, 5) and (320, 160) becomes (0, 0).
// Halving by 2.0 keeps the half tile of an odd size. The tile sizes must not be zero.
Vector2 TiledMap::PixelToWorld(double px, double py) const {
    return {static_cast<float>(px / tileWidth - width / 2.0), static_cast<float>(height / 2.0 - py / tileHeight)};
}

std::string TiledMap::Where() const { return path; }

std::string TiledMap::Where(const TiledLayer& layer) const { return fmt::format("{}: layer \"{}\"", path, layer.name); }

std::string TiledMap::Where(const TiledLayer& layer, const TiledObject& object) const {
    return fmt::format("{}: layer \"{}\", object {}", path, layer.name, object.id);
}

}  // namespace eng
