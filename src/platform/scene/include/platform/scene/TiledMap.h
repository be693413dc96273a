// TiledMap: a reader of maps saved by the Tiled editor in its JSON form (.tmj): the map's
// custom properties, image layers, object layers whose objects may be tile objects, and
// image-collection tilesets, embedded or in external .tsj files. Group layers are flattened
// into the layer list in file order. File names in the map (layer images, tile images) are
// resolved against the folder of the file that names them and kept lexically normal.
//
// Coordinates: a map pixel (px, py), origin top-left and y down, is the world point
//   (px / tilewidth - width / 2, height / 2 - py / tileheight)
// so one tile is one world unit and the map is centred on the origin. A tile object is
// anchored at its bottom-left corner (x, y) and turned clockwise by rotation degrees about
// it; TiledObject gives its centre, size and counter-clockwise rotation in world terms.
// Tile ids (gids) carry flip flags in their top four bits; the reader masks them with
// 0x0FFFFFFF and keeps the horizontal and vertical flips.
//
// Refusals: a file that cannot be read, is not JSON, is not an orthogonal finite map, or
// whose layers, objects, tilesets or properties are malformed is refused as a whole with
// one message a line, each naming the map and where the fault is:
//   maps/a.tmj: layer "Cups", object 7: gid 12 is in no tileset
// Callers checking a layout of their own phrase their messages with Where().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace eng {

// One custom property. text holds strings, files (resolved like every file name of the
// map; "" stays ""), colours as written ("#AARRGGBB") and the digits of numbers.
struct TiledProperty {
    std::string name;
    std::string type;   // "string", "int", "float", "bool", "color", "file", "object" or "class"
    std::string text;   // the value as text (see above)
    double number = 0;  // int, float and object values
    bool flag = false;  // bool values
};

class TiledProperties {
public:
    std::vector<TiledProperty> items;  // in file order

    const TiledProperty* Find(const std::string& name) const;  // nullptr when absent
    // Typed reads: empty when absent or of another type.
    std::optional<int> Int(const std::string& name) const;
    std::optional<double> Float(const std::string& name) const;  // int or float
    std::optional<bool> Bool(const std::string& name) const;
    std::optional<std::string> String(const std::string& name) const;  // string values
    std::optional<std::string> File(const std::string& name) const;    // file values, resolved
    std::optional<Color> ColorValue(const std::string& name) const;    // color values
};

// Parses "#AARRGGBB" or "#RRGGBB" (alpha 255); empty when malformed.
std::optional<Color> ParseTiledColor(const std::string& text);

struct TiledTile {
    int id = 0;               // local id within its tileset
    std::string image;        // resolved file name
    int imageWidth = 0;       // pixels, as the tileset states
    int imageHeight = 0;
    TiledProperties properties;
};

struct TiledTileset {
    int firstgid = 1;
    std::string name;
    std::string source;  // the external file it came from, "" when embedded
    std::vector<TiledTile> tiles;
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;           // "class" in newer files
    int gid = 0;                // tile id without flip flags; 0 for shapes
    bool flipH = false;         // mirrored left-right
    bool flipV = false;         // mirrored top-bottom
    double x = 0, y = 0;        // pixels; a tile object's bottom-left corner
    double width = 0, height = 0;
    double rotation = 0;        // degrees, clockwise
    bool visible = true;
    TiledProperties properties;
    const TiledTile* tile = nullptr;  // the picture of a tile object, nullptr for shapes

    Vector2 pixelCenter;     // centre of the (rotated) rectangle, map pixels
    Vector2 worldCenter;     // the same in world units
    Vector2 worldSize;       // width and height in world units
    float worldRotation = 0; // degrees, counter-clockwise (the world's sense)
};

struct TiledLayer {
    enum class Kind { Tile, Object, Image };
    int id = 0;
    std::string name;
    Kind kind = Kind::Object;
    bool visible = true;
    double opacity = 1;
    std::string image;                // image layers: resolved file name
    std::vector<TiledObject> objects; // object layers, in file order
    TiledProperties properties;
};

class TiledMap {
public:
    // nullptr when refused; the messages (one a line) go to error, or to the log when null.
    static std::unique_ptr<TiledMap> Load(const std::string& path, std::string* error = nullptr);
    // As Load, from text; path names the map in messages and anchors its relative files.
    static std::unique_ptr<TiledMap> Parse(const std::string& text, const std::string& path,
                                           std::string* error = nullptr);

    std::string path;  // as given to Load
    int width = 0, height = 0;          // tiles
    int tileWidth = 0, tileHeight = 0;  // pixels
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayer> layers;  // group layers flattened

    const TiledLayer* FindLayer(const std::string& name) const;  // the first of that name
    const TiledTile* TileOf(int gid) const;                     // nullptr when no tileset has it
    Vector2 PixelToWorld(double px, double py) const;

    // Message prefixes in the reader's form: "MAP", "MAP: layer "L"", "MAP: layer "L", object N".
    std::string Where() const;
    std::string Where(const TiledLayer& layer) const;
    std::string Where(const TiledLayer& layer, const TiledObject& object) const;
};

}  // namespace eng
