// Fuzz target: a map in the Tiled editor's JSON form. A map that loads is walked through its
// lookups (layers by name, tiles by gid, property reads).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/TiledMap.h"

namespace {

void ReadAll(const eng::TiledProperties& properties) {
    for (const eng::TiledProperty& p : properties.items) {
        properties.Int(p.name);
        properties.Float(p.name);
        properties.Bool(p.name);
        properties.String(p.name);
        properties.File(p.name);
        properties.ColorValue(p.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::unique_ptr<eng::TiledMap> map = eng::TiledMap::Parse(text, "maps/fuzz.tmj", &error);
    if (!map) return 0;
    ReadAll(map->properties);
    for (const eng::TiledTileset& set : map->tilesets)
        for (const eng::TiledTile& tile : set.tiles) ReadAll(tile.properties);
    for (const eng::TiledLayer& layer : map->layers) {
        map->FindLayer(layer.name);
        map->Where(layer);
        ReadAll(layer.properties);
        for (const eng::TiledObject& object : layer.objects) {
            map->TileOf(object.gid);
            map->Where(layer, object);
            ReadAll(object.properties);
        }
    }
    return 0;
}
