// TiledMap: reading the fixture level map (properties, layers, tilesets embedded and external,
// flipped gids, placement of rotated tile objects in world units) and refusing broken maps with
// a message that names the map, the layer or object and the fault.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/TiledMap.h"

namespace {

using eng::TiledLayer;
using eng::TiledMap;
using Json = nlohmann::json;

// Exercises the map reader from both sides: Load on a fixture level from disk, and Parse on JSON
// text built in memory. The fixture test follows a good map down through properties, layers,
// objects and tiles. The refusal tests start from one small valid map, break it through the JSON
// tree, dump it back to text and parse that. On a fault the reader returns null and fills the
// error string, one line for each fault when there are several. The path given to Parse opens each
// message and is also the base for relative file names.
const std::string kFixtureDir = std::string(HO_TEST_FIXTURES) + "/levels/fixture";

TEST(TiledMap, ReadsTheFixtureLevel) {
    std::string error;
    auto map = TiledMap::Load(kFixtureDir + "/level.tmj", &error);
    // Fatal on purpose: the lines below dereference the map, and the reader's own message explains
    // the failure.
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->width, 16);
    EXPECT_EQ(map->height, 48);
    EXPECT_EQ(map->properties.Int("MaxToCollect"), 6);
    EXPECT_EQ(map->properties.String("CrLevelName"), "Fixture Hall");
    // File properties come back joined to the map's folder, so callers can open them whatever the
    // working directory is.
    EXPECT_EQ(map->properties.File("NextLevelSprite"), kFixtureDir + "/thumb.png");
    EXPECT_EQ(map->properties.File("ColoredSprit"), "");  // an empty file stays empty
    EXPECT_EQ(map->properties.Int("CrLevelName"), std::nullopt);  // wrong type reads as absent
    // An absent property and one of the wrong type give the same empty optional, so a caller
    // cannot tell the two apart through this getter.
    EXPECT_EQ(map->properties.Int("Missing"), std::nullopt);

    // The count is checked first because the objects are reached through layers looked up by name,
    // and a dropped layer shows up here more plainly.
    ASSERT_EQ(map->layers.size(), 5u);
    const TiledLayer* picture = map->FindLayer("Illustration");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->kind, TiledLayer::Kind::Image);
    EXPECT_EQ(picture->image, kFixtureDir + "/picture.png");

    const TiledLayer* cups = map->FindLayer("Cup");
    ASSERT_NE(cups, nullptr);
    ASSERT_EQ(cups->objects.size(), 3u);
    const auto& first = cups->objects[0];
    ASSERT_NE(first.tile, nullptr);
    EXPECT_EQ(first.tile->image, kFixtureDir + "/cup.png");
    // Bottom-left anchor (100, 2900), 64 px: centre (132, 2868) px = (132/64 - 8, 24 - 2868/64).
    EXPECT_NEAR(first.worldCenter.x, 132.0 / 64 - 8, 1e-5);
    // The world origin is the middle of the map, 16 / 2 = 8 tiles across and 48 / 2 = 24 down,
    // with 64 px to a unit. Pixel y grows downwards and world y upwards, hence the subtraction
    // from 24: 24 - 44.8125 = -20.8125.
    EXPECT_NEAR(first.worldCenter.y, 24 - 2868.0 / 64, 1e-5);
    EXPECT_FLOAT_EQ(first.worldSize.x, 1);
    EXPECT_EQ(first.properties.Int("Area"), 0);

    // Turned 30 degrees clockwise about its bottom-left corner (600, 2600).
    const auto& turned = cups->objects[1];
    // Unrotated, the centre lies 32 px right of the corner and 32 px above it, an offset of (32,
    // -32) with y down. Turning that by 30 degrees gives about (43.71, -11.71), so the centre
    // lands near (643.71, 2588.29). Rotating about the centre instead would leave it at (632,
    // 2568).
    double th = 30 * M_PI / 180;
    EXPECT_NEAR(turned.pixelCenter.x, 600 + 32 * std::cos(th) + 32 * std::sin(th), 1e-3);
    EXPECT_NEAR(turned.pixelCenter.y, 2600 + 32 * std::sin(th) - 32 * std::cos(th), 1e-3);
    // The sign flips with the y axis: clockwise is positive in the map and negative in the world.
    EXPECT_FLOAT_EQ(turned.worldRotation, -30);
    auto tint = turned.properties.ColorValue("Tint");
    ASSERT_TRUE(tint.has_value());
    EXPECT_FLOAT_EQ(tint->r, 1);
    EXPECT_FLOAT_EQ(tint->g, 0);
    // The alpha is an eighth-bit channel scaled by 255, so 128 comes out just above one half and
    // needs a tolerance.
    EXPECT_NEAR(tint->a, 128 / 255.0, 1e-6);

    // A flipped tile keeps its picture; the flag is kept apart.
    const auto& key = map->FindLayer("Key")->objects[0];
    // The gid is what remains once the flip bits are taken off the top of the stored number; left
    // in, they would make it match no tile.
    EXPECT_EQ(key.gid, 2);
    EXPECT_TRUE(key.flipH);
    EXPECT_FALSE(key.flipV);
    EXPECT_EQ(key.tile->image, kFixtureDir + "/key.png");

    // Tiles of the external tileset resolve against its own file.
    const auto& bell = map->FindLayer("Bell")->objects[0];
    ASSERT_NE(bell.tile, nullptr);
    EXPECT_EQ(bell.tile->image, kFixtureDir + "/bell.png");
    EXPECT_EQ(map->TileOf(4)->image, kFixtureDir + "/star.png");
    // A gid past the last tile yields null, so callers must check before reading the image.
    EXPECT_EQ(map->TileOf(5), nullptr);
}

TEST(TiledMap, ParsesColours) {
    EXPECT_FALSE(eng::ParseTiledColor("red").has_value());
    EXPECT_FALSE(eng::ParseTiledColor("#12345").has_value());
    // This one has the right length and fails on its digits alone, while the case above it fails
    // on length.
    EXPECT_FALSE(eng::ParseTiledColor("#zz000000").has_value());
    auto rgb = eng::ParseTiledColor("#00ff00");
    ASSERT_TRUE(rgb.has_value());
    // Six digits carry no alpha, and the colour is then fully opaque.
    EXPECT_FLOAT_EQ(rgb->a, 1);
    EXPECT_FLOAT_EQ(rgb->g, 1);
}

// A small valid map; each refusal case breaks one thing in it.
Json BaseMap() {
    // The cases reach into this tree by index: layers[0] is the image layer, layers[1] the object
    // layer whose object 7 uses gid 1, that is firstgid 1 plus tile id 0. Names and ids reappear
    // in the expected messages, so changing or reordering anything here means updating the table.
    // Each call parses afresh, so one case's damage cannot reach the next.
    return Json::parse(R"({
      "type": "map", "orientation": "orthogonal", "infinite": false,
      "width": 4, "height": 6, "tilewidth": 64, "tileheight": 64,
      "properties": [{"name": "Level", "type": "int", "value": 3}],
      "tilesets": [{"firstgid": 1, "name": "things", "tiles": [{"id": 0, "image": "cup.png"}]}],
      "layers": [
        {"id": 1, "name": "Illustration", "type": "imagelayer", "image": "picture.png"},
        {"id": 2, "name": "Cup", "type": "objectgroup", "objects": [
          {"id": 7, "gid": 1, "x": 10, "y": 100, "width": 64, "height": 64,
           "properties": [{"name": "Area", "type": "int", "value": 0}]}]}]
    })");
}

// Keeps the refusal table honest: if the base itself were refused, its own fault would mix with
// the ones made on purpose.
TEST(TiledMap, TheBaseOfTheRefusalCasesIsRead) {
    std::string error;
    EXPECT_NE(TiledMap::Parse(BaseMap().dump(), "maps/a.tmj", &error), nullptr) << error;
}

TEST(TiledMap, RefusesBrokenMapsNamingWhereAndWhat) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; one that
        // captured would not convert.
        void (*breakIt)(Json&);
        const char* message;
    };
    // Several numbers are picked for what a careless narrowing would make of them. The width
    // 4294967297 is 2^32 + 1 and would wrap to a believable 1 in 32 bits. The gid 0x80000000 is a
    // flip bit with nothing under it, leaving tile number 0, yet the message quotes the full
    // stored value.
    const Case cases[] = {
        {"not a map", [](Json& m) { m["type"] = "tileset"; }, "maps/a.tmj: not a Tiled map"},
        {"isometric", [](Json& m) { m["orientation"] = "isometric"; }, "maps/a.tmj: only orthogonal maps are read"},
        {"infinite", [](Json& m) { m["infinite"] = true; }, "maps/a.tmj: infinite maps are not read"},
        {"no tile width", [](Json& m) { m.erase("tilewidth"); },
         "maps/a.tmj: \"tilewidth\" must be a positive whole number"},
        {"no layers", [](Json& m) { m.erase("layers"); }, "maps/a.tmj: no \"layers\" array"},
        {"unknown layer type", [](Json& m) { m["layers"][1]["type"] = "wall"; },
         "maps/a.tmj: layer \"Cup\": unknown layer type \"wall\""},
        {"image layer without image", [](Json& m) { m["layers"][0]["image"] = ""; },
         "maps/a.tmj: layer \"Illustration\": an image layer without an image"},
        {"gid in no tileset", [](Json& m) { m["layers"][1]["objects"][0]["gid"] = 9; },
         "maps/a.tmj: layer \"Cup\", object 7: gid 9 is in no tileset"},
        {"flip flags only", [](Json& m) { m["layers"][1]["objects"][0]["gid"] = 0x80000000u; },
         "maps/a.tmj: layer \"Cup\", object 7: gid 2147483648 is not a tile"},
        {"tile object without size", [](Json& m) { m["layers"][1]["objects"][0]["width"] = 0; },
         "maps/a.tmj: layer \"Cup\", object 7: a tile object needs a positive width and height"},
        {"object without x", [](Json& m) { m["layers"][1]["objects"][0].erase("x"); },
         "maps/a.tmj: layer \"Cup\", object 7: no \"x\""},
        {"property without value", [](Json& m) { m["layers"][1]["objects"][0]["properties"][0].erase("value"); },
         "maps/a.tmj: layer \"Cup\", object 7: property \"Area\": no value"},
        {"int property holding text", [](Json& m) { m["properties"][0]["value"] = "three"; },
         "maps/a.tmj: property \"Level\": an int property needs a whole number"},
        {"unknown property type", [](Json& m) { m["properties"][0]["type"] = "vector"; },
         "maps/a.tmj: property \"Level\": unknown property type \"vector\""},
        {"bad colour", [](Json& m) { m["properties"][0] = {{"name", "Tint"}, {"type", "color"}, {"value", "pink"}}; },
         "maps/a.tmj: property \"Tint\": \"pink\" is not a colour (#AARRGGBB)"},
        {"one-picture tileset", [](Json& m) { m["tilesets"][0]["image"] = "sheet.png"; },
         "maps/a.tmj: tileset \"things\": only image-collection tilesets are read (this one is one picture)"},
        {"tile without image", [](Json& m) { m["tilesets"][0]["tiles"][0].erase("image"); },
         "maps/a.tmj: tileset \"things\", tile 0: no image"},
        {"layer name a number", [](Json& m) { m["layers"][1]["name"] = 5; },
         "maps/a.tmj: malformed: type must be string, but is number"},
        {"object visibility a text", [](Json& m) { m["layers"][1]["objects"][0]["visible"] = "yes"; },
         "maps/a.tmj: malformed: type must be boolean, but is string"},
        // Numbers too large for the engine's ints and floats are refused, not wrapped.
        {"width past int", [](Json& m) { m["width"] = 4294967297LL; },
         "maps/a.tmj: \"width\" must be a positive whole number"},
        {"tile width a huge float", [](Json& m) { m["tilewidth"] = 1e300; },
         "maps/a.tmj: \"tilewidth\" must be a positive whole number"},
        {"firstgid past int", [](Json& m) { m["tilesets"][0]["firstgid"] = 3000000000u; },
         "maps/a.tmj: a tileset without a positive \"firstgid\""},
        {"tile id past int", [](Json& m) { m["tilesets"][0]["tiles"][0]["id"] = -3000000000LL; },
         "maps/a.tmj: tileset \"things\": a tile without a whole-number id"},
        {"image width a huge float", [](Json& m) { m["tilesets"][0]["tiles"][0]["imagewidth"] = 1e300; },
         "maps/a.tmj: tileset \"things\", tile 0: \"imagewidth\" must be a whole number"},
        {"layer id a text", [](Json& m) { m["layers"][0]["id"] = "one"; }, "maps/a.tmj: \"id\" must be a whole number"},
        {"object id a huge float", [](Json& m) { m["layers"][1]["objects"][0]["id"] = 1e300; },
         "maps/a.tmj: layer \"Cup\": \"id\" must be a whole number"},
        {"object x past float", [](Json& m) { m["layers"][1]["objects"][0]["x"] = 1e300; },
         "maps/a.tmj: layer \"Cup\", object 7: \"x\" must be a number between -1e+09 and 1e+09"},
        {"rotation past float", [](Json& m) { m["layers"][1]["objects"][0]["rotation"] = -1e40; },
         "maps/a.tmj: layer \"Cup\", object 7: \"rotation\" must be a number between"},
        {"int property past int", [](Json& m) { m["properties"][0]["value"] = 9223372036854775807LL; },
         "maps/a.tmj: property \"Level\": an int property needs a whole number (2147483647 at most)"},
        {"float property past float", [](Json& m) { m["properties"][0] = {{"name", "S"}, {"type", "float"}, {"value", 1e300}}; },
         "maps/a.tmj: property \"S\": a float property needs a number between"},
        {"missing external tileset", [](Json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "gone.tsj"}}; },
         "maps/a.tmj: tileset \"maps/gone.tsj\": cannot read the file"},
    };
    for (const Case& c : cases) {
        Json m = BaseMap();
        c.breakIt(m);
        std::string error;
        EXPECT_EQ(TiledMap::Parse(m.dump(), "maps/a.tmj", &error), nullptr) << c.what;
        // A substring match, since some expected messages stop before the limits they would quote.
        // A case therefore passes even if further faults are listed beside its own.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": got\n" << error;
    }
    std::string error;
    EXPECT_EQ(TiledMap::Parse("{\"type\": ", "maps/a.tmj", &error), nullptr);
    EXPECT_EQ(error, "maps/a.tmj: not JSON");
    EXPECT_EQ(TiledMap::Load("/nonexistent/b.tmj", &error), nullptr);
    // The same string served the failed Parse above, so the exact match also shows that a new
    // failure replaces the old text and does not add to it.
    EXPECT_EQ(error, "/nonexistent/b.tmj: cannot read the file");
}

// Reading goes on after the first fault, so an author can mend a map in one pass. The faults sit
// in different layers and are reported in layer order, joined by a newline with none at the end;
// the whole string is compared, so an extra message would fail too.
TEST(TiledMap, ListsEveryFaultOfOneMap) {
    Json m = BaseMap();
    m["layers"][0]["image"] = "";
    m["layers"][1]["objects"][0]["gid"] = 9;
    std::string error;
    EXPECT_EQ(TiledMap::Parse(m.dump(), "maps/a.tmj", &error), nullptr);
    EXPECT_EQ(error,
              "maps/a.tmj: layer \"Illustration\": an image layer without an image\n"
              "maps/a.tmj: layer \"Cup\", object 7: gid 9 is in no tileset");
}

}  // namespace
