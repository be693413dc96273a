// levelbuild: maps that break the level layout are refused with a message naming the map, the
// layer or object and the fault, and nothing is written; a sound doodle map builds with its
// placeholders gone and its coloured pictures in place; scenery pieces become sprites that
// never catch a tap, a doodle's naming the drawing they colour in to.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kFixture = fs::path(HO_TEST_FIXTURES) / "levels" / "fixture";
const std::string kTool = std::string(HO_BINARY_DIR) + "/tools/levelbuild";

// Each test gets its own root folder holding a copy of the fixture level, changes the parsed map
// in memory and hands it to Run, which drives the real tool as a separate process.
class LevelBuild : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.path();
        fs::create_directories(root / "ui");
        // Run overwrites the map, so the tests work on a copy and the fixture stays as it is.
        fs::copy(kFixture, root / "level", fs::copy_options::recursive);
        // The picture cut 2 x 2 (any picture serves: the build checks that each tile is there).
        fs::create_directories(root / "level" / "tiles");
        // The names are row, then column: the case below that asks for a third row misses 2_0.png.
        for (const char* tile : {"0_0.png", "0_1.png", "1_0.png", "1_1.png"})
            fs::copy_file(kFixture / "picture.png", root / "level" / "tiles" / tile);
        for (const char* icon : {"sparkles.png", "check.png"})
            fs::copy_file(fs::path(HO_TEST_FIXTURES) / "ui" / icon, root / "ui" / icon);
        std::ifstream in(kFixture / "level.tmj");
        base = Json::parse(in);
    }

    // Runs the tool on the map; returns its exit code, its messages in output.
    int Run(const Json& map, std::string& output) {
        // Written over the copied map, so the relative image paths in it still find the pictures
        // beside it.
        fs::path mapPath = root / "level" / "level.tmj";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the tool opens it.
        std::ofstream(mapPath) << map.dump(1);
        fs::path out = root / "out.template.json";
        // Removes the output of an earlier Run in the same test; otherwise written could be true
        // for a map that was refused.
        fs::remove(out);
        // The arguments are the map, the output and the root. Picture paths in the built file are
        // relative to that root, such as "level/cup.png". The quotes keep a folder name with
        // spaces in one piece.
        std::string cmd = kTool + " '" + mapPath.string() + "' '" + out.string() + "' '" + root.string() + "' 2>&1";
        FILE* pipe = ::popen(cmd.c_str(), "r");
        output.clear();
        char buf[512];
        while (pipe && std::fgets(buf, sizeof buf, pipe)) output += buf;
        // pclose waits for the tool to end, so the check for the output file comes after it. A
        // failed popen gives -1, which does not count as a normal exit.
        int status = pipe ? ::pclose(pipe) : -1;
        written = fs::exists(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Returns a reference into map, so callers edit the map itself. Adding a layer can move the
    // array's elements, so do not keep the reference across that. A missing name throws, which
    // fails the test.
    static Json& Layer(Json& map, const std::string& name) {
        for (Json& l : map["layers"])
            if (l["name"] == name) return l;
        throw std::runtime_error("no layer " + name);
    }
    // The properties of an image layer shown from the tiles of a folder, cut columns x rows.
    static Json Tiling(const std::string& folder, int columns, int rows) {
        return Json::array({{{"name", "Tiles"}, {"type", "string"}, {"value", folder}},
                            {{"name", "TileColumns"}, {"type", "int"}, {"value", columns}},
                            {{"name", "TileRows"}, {"type", "int"}, {"value", rows}}});
    }
    // Adds a "Scenery" layer of one piece showing the map's first tile, with the properties given.
    static void AddScenery(Json& map, const Json& properties) {
        // A copy of the first cup, gid included, so the piece shows the cup's picture while the
        // Cup layer keeps its own three objects.
        Json piece = Layer(map, "Cup")["objects"][0];
        // A number of its own, so a message about "object 90" can only mean this piece.
        piece["id"] = 90;
        piece["properties"] = properties;
        // Appended as the last layer, although the built scene is expected to place it right after
        // the picture.
        map["layers"].push_back({{"id", 90}, {"name", "Scenery"}, {"type", "objectgroup"}, {"draworder", "index"},
                                 {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}, {"objects", Json::array({piece})}});
    }
    // Properties for a scenery piece that names the coloured drawing; Area is there as on the
    // other objects.
    static Json ColorItem(const std::string& file) {
        return Json::array({{{"name", "Area"}, {"type", "int"}, {"value", 0}},
                            {{"name", "ColorItem"}, {"type", "file"}, {"value", file}}});
    }
    // Searches direct children only and throws when the name is absent, so a wrong build fails
    // with that name.
    static const Json& Child(const Json& node, const std::string& name) {
        for (const Json& c : node["children"])
            if (c["name"] == name) return c;
        throw std::runtime_error("no child " + name);
    }
    // Erases in place, so props has to be the map's own array. A name that is not there leaves the
    // map unchanged.
    static void DropProperty(Json& props, const std::string& name) {
        for (size_t i = 0; i < props.size(); ++i)
            if (props[i]["name"] == name) props.erase(i);
    }

    // Built before SetUp runs and destroyed after the test body, taking the copied level and the
    // built file with it.
    const testsupport::TempFolder folder;
    fs::path root;
    Json base;
    bool written = false;
};

// The baseline for the refusals below: each of them changes this map, so a refusal means something
// only while the unchanged map builds.
TEST_F(LevelBuild, TheFixtureMapBuilds) {
    std::string output;
    EXPECT_EQ(Run(base, output), 0) << output;
    EXPECT_TRUE(written);
}

TEST_F(LevelBuild, RefusesMapsThatBreakTheLayout) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each edits the
        // copy it is handed.
        void (*breakIt)(Json&);
        const char* message;  // after the map's path
    };
    // The edits rely on the fixture's order: layer 0 is the picture, layer 1 is Cup, and property
    // 0 is ArtMode, where 1 makes a doodle map. The two doodle cases without coloured pictures
    // make the same edit but expect different messages, so the tool has to report both faults in
    // one run rather than stop at the first.
    const Case cases[] = {
        {"no illustration",
         [](Json& m) { m["layers"].erase(0); },
         ": no image layer \"Illustration\" (the level's picture)"},
        {"a holder with an unknown image",
         [](Json& m) { m["tilesets"][0]["tiles"][0]["image"] = "teapot.png"; },
         ": layer \"Cup\", object 1: unknown image"},
        {"a missing map property",
         [](Json& m) { DropProperty(m["properties"], "MaxToCollect"); },
         ": the map property \"MaxToCollect\" (int) is missing"},
        {"a map property of the wrong type",
         [](Json& m) { m["properties"][0] = {{"name", "ArtMode"}, {"type", "string"}, {"value", "basic"}}; },
         ": property \"ArtMode\" must be of type int"},
        {"an object without its area",
         [](Json& m) { DropProperty(Layer(m, "Key")["objects"][1]["properties"], "Area"); },
         ": layer \"Key\", object 5: the int property \"Area\" is missing"},
        {"a placeholder that is no tile",
         [](Json& m) { Layer(m, "Bell")["objects"][0].erase("gid"); },
         ": layer \"Bell\", object 6: not a tile object"},
        {"a kind of two pictures",
         [](Json& m) { Layer(m, "Cup")["objects"][2]["gid"] = 2; },
         ": layer \"Cup\", object 3: shows"},
        {"a special item without its name",
         [](Json& m) { DropProperty(Layer(m, "SpecialItems")["objects"][0]["properties"], "ItemName"); },
         ": layer \"SpecialItems\", object 7: the string property \"ItemName\" is missing"},
        {"a doodle map without its coloured picture",
         [](Json& m) { m["properties"][0]["value"] = 1; },
         ": a doodle map needs the file property \"ColoredSprit\""},
        {"a doodle object without its coloured picture",
         [](Json& m) { m["properties"][0]["value"] = 1; },
         ": layer \"Cup\", object 1: the file property \"ColorItem\" is missing"},
        {"a broken map", [](Json& m) { m["layers"][1]["objects"][0]["gid"] = 40; },
         ": layer \"Cup\", object 1: gid 40 is in no tileset"},
        {"a tiled picture without its cut",
         [](Json& m) { Layer(m, "Illustration")["properties"] = Tiling("tiles", 0, 2); },
         ": layer \"Illustration\": a tiled picture needs the int properties TileColumns and TileRows above 0"},
        {"a tiled picture missing a tile",
         [](Json& m) { Layer(m, "Illustration")["properties"] = Tiling("tiles", 2, 3); },
         ": layer \"Illustration\": missing tile \"level/tiles/2_0.png\""},
        {"a tile folder outside the root",
         [](Json& m) { Layer(m, "Illustration")["properties"] = Tiling("../../elsewhere", 2, 2); },
         ": layer \"Illustration\": the tile folder \"../../elsewhere\" lies outside"},
        {"a basic map's scenery naming a coloured drawing",
         [](Json& m) { AddScenery(m, ColorItem("star.png")); },
         ": layer \"Scenery\", object 90: only a doodle map's pieces colour in (\"ColorItem\")"},
        {"a doodle's scenery naming a missing coloured drawing",
         [](Json& m) {
             // Switching to a doodle also leaves the other objects without their coloured
             // drawings. Those messages may appear too, since the check only looks for the
             // expected one.
             m["properties"][0]["value"] = 1;
             AddScenery(m, ColorItem("teapot.png"));
         },
         ": layer \"Scenery\", object 90: unknown image"},
    };
    // The same path Run passes on the command line, which the tool repeats at the start of its
    // messages.
    std::string mapName = (root / "level" / "level.tmj").string();
    for (const Case& c : cases) {
        // A fresh copy for each case, so faults do not pile up.
        Json m = base;
        c.breakIt(m);
        std::string output;
        // Exactly 1, the tool's own refusal; a crash would come back from Run as -1.
        EXPECT_EQ(Run(m, output), 1) << c.what;
        EXPECT_FALSE(written) << c.what;
        // A substring search, so an expected text may stop early, as ": shows" does, and other
        // messages may surround it.
        EXPECT_NE(output.find(mapName + c.message), std::string::npos) << c.what << ": got\n" << output;
    }
}

TEST_F(LevelBuild, ADoodleMapBuildsWithItsColouredPictures) {
    Json m = base;
    // Property 0 is ArtMode; 1 turns the basic fixture into a doodle map.
    m["properties"][0]["value"] = 1;
    // Fills in the entry the map already lists; nothing is added when the name is absent.
    for (Json& p : m["properties"])
        if (p["name"] == "ColoredSprit") p["value"] = "picture.png";
    // Objects in the holder layers each need a drawing to colour in to. SpecialItems is left out,
    // and the map is still expected to build.
    for (Json& l : m["layers"])
        if (l["type"] == "objectgroup" && l["name"] != "SpecialItems")
            for (Json& o : l["objects"]) o["properties"].push_back({{"name", "ColorItem"}, {"type", "file"}, {"value", "star.png"}});
    std::string output;
    // Stops here on a refusal, because there would be no output file to parse.
    ASSERT_EQ(Run(m, output), 0) << output;
    std::ifstream in(root / "out.template.json");
    Json built = Json::parse(in);
    const Json& fields = built["components"][0]["fields"];
    EXPECT_EQ(fields["ArtMode_"], 1);
    // The map names the file relative to its own folder; the build rewrites it relative to the
    // root.
    EXPECT_EQ(fields["ColoredSprit"], "level/picture.png");
    EXPECT_EQ(fields["collectableObjs"][0]["AllObjs"].size(), 3u);
    // Child 0 is the picture, so without scenery the first holder is child 1.
    const Json& cups = built["children"][1];
    ASSERT_EQ(cups["name"], "Cup");
    ASSERT_EQ(cups["children"].size(), 3u);  // the placeholders are gone
    for (const Json& cup : cups["children"]) {
        // Stays null when the cup has no such child, which the assertion below catches before the
        // pointer is used.
        const Json* colour = nullptr;
        for (const Json& child : cup["children"])
            if (child["name"] == "ColorItem") colour = &child;
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ((*colour)["components"][0]["fields"]["sprite"], "level/star.png");
    }
}

TEST_F(LevelBuild, SceneryPiecesAreSpritesOnThePictureThatCatchNoTap) {
    // Both kinds of map are built, since only a doodle's piece may carry a coloured drawing.
    for (bool doodle : {false, true}) {
        SCOPED_TRACE(doodle ? "doodle" : "basic");
        Json m = base;
        if (doodle) {
            m["properties"][0]["value"] = 1;
            for (Json& p : m["properties"])
                if (p["name"] == "ColoredSprit") p["value"] = "picture.png";
            for (Json& l : m["layers"])
                if (l["type"] == "objectgroup" && l["name"] != "SpecialItems")
                    for (Json& o : l["objects"])
                        o["properties"].push_back({{"name", "ColorItem"}, {"type", "file"}, {"value", "star.png"}});
        }
        // Added after the loop above, which would otherwise give the piece a second ColorItem. The
        // basic map's piece has only its Area, because a ColorItem there is refused.
        AddScenery(m, doodle ? ColorItem("star.png") : Json::array({{{"name", "Area"}, {"type", "int"}, {"value", 0}}}));
        std::string output;
        ASSERT_EQ(Run(m, output), 0) << output;
        std::ifstream in(root / "out.template.json");
        Json built = Json::parse(in);
        // Drawn after the picture (child 0, at the same order) and before everything else.
        ASSERT_EQ(built["children"][1]["name"], "Scenery");
        // at() throws on an empty list, where indexing a constant array past its end would be
        // undefined.
        const Json& piece = built["children"][1]["children"].at(0);
        std::map<std::string, Json> components;
        // Keyed by type, so the checks do not depend on the order of the components.
        for (const Json& c : piece["components"]) components[c["type"]] = c["fields"];
        // Without a collider the piece has nothing for a tap to hit, so it cannot cover an object
        // lying under it.
        EXPECT_FALSE(components.count("BoxCollider2D"));
        ASSERT_TRUE(components.count("SpriteRenderer"));
        EXPECT_EQ(components["SpriteRenderer"]["sortingOrder"], 0);
        // The cup's picture, because AddScenery copied its piece from the first cup.
        EXPECT_EQ(components["SpriteRenderer"]["sprite"], "level/cup.png");
        if (doodle) {
            ASSERT_TRUE(components.count("ColoredPiece"));
            EXPECT_EQ(components["ColoredPiece"]["colored"], "level/star.png");
        } else {
            EXPECT_FALSE(components.count("ColoredPiece"));
        }
        // The scenery shows the same picture as the cups but must not be counted among them.
        EXPECT_EQ(Child(built, "Cup")["children"].size(), 3u);
    }
}

TEST_F(LevelBuild, ATiledPictureBuildsIntoATiledPictureOverTheMap) {
    Json m = base;
    // Replaces the layer's whole property list. The folder is relative to the map, so "tiles"
    // becomes "level/tiles" in the built file.
    Layer(m, "Illustration")["properties"] = Tiling("tiles", 2, 2);
    std::string output;
    ASSERT_EQ(Run(m, output), 0) << output;
    std::ifstream in(root / "out.template.json");
    Json built = Json::parse(in);
    const Json& picture = built["children"][0];
    ASSERT_EQ(picture["name"], "Illustration");
    // Points into built, which has to outlive it; null means no TiledPicture was found.
    const Json* tiled = nullptr;
    for (const Json& c : picture["components"]) {
        if (c["type"] == "TiledPicture") tiled = &c["fields"];
        // The tiles draw the picture, so the sprite renderer must not name the whole image as
        // well.
        if (c["type"] == "SpriteRenderer") EXPECT_TRUE(c["fields"]["sprite"].is_null() || c["fields"]["sprite"] == "");
        // The same 16 x 48 is expected of the tiled picture below, so the area that takes taps
        // matches what the tiles cover.
        if (c["type"] == "BoxCollider2D") EXPECT_EQ(c["fields"]["size"], (Json{{"x", 16}, {"y", 48}}));
    }
    // Prints the whole node on failure, to show which components were built instead.
    ASSERT_NE(tiled, nullptr) << picture.dump(1);
    EXPECT_EQ((*tiled)["folder"], "level/tiles");
    EXPECT_EQ((*tiled)["columns"], 2);
    EXPECT_EQ((*tiled)["rows"], 2);
    EXPECT_EQ((*tiled)["size"], (Json{{"x", 16}, {"y", 48}}));
}

}  // namespace
