// TiledPicture: a picture too large to hold whole, cut into equal tiles (PNG files in one
// content folder, "ROW_COLUMN.png", row 0 at the top), shown over a rectangle of its
// object's local space centred on the object. A tile is loaded through Assets the first time
// it comes within `margin` world units of the camera's view and is held from then on by the
// component, so a level's tiles go when its scene does (Assets::ReleaseUnused after the
// scene's objects are gone). The render service draws the loaded tiles among the sprite
// renderers, sorted by sortingOrder and creation order like them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Texture.h"

namespace eng {

class Camera;

class TiledPicture : public Component {
public:
    TiledPicture();

    std::string folder;             // content folder of the tiles
    int columns = 0, rows = 0;      // tiles across and down
    Vector2 size;                   // the whole picture, local units
    Color color = Color::white();   // tint multiplied with the picture
    int sortingOrder = 0;           // as SpriteRenderer::sortingOrder
    float margin = 1;               // world units around the view whose tiles are loaded too

    // The content path of tile (row, column) of a tile folder, and of this picture's.
    static std::string TileFile(const std::string& folder, int row, int column);
    std::string TilePath(int row, int column) const { return TileFile(folder, row, column); }
    // Shows the tiles of another folder cut the same way; the loaded ones are let go.
    void ShowFolder(const std::string& other);
    // The rectangle of tile (row, column) in the picture's local space, widened by widen on
    // every side: {left, bottom, right, top}.
    static std::array<float, 4> TileRect(Vector2 size, int columns, int rows, int row, int column, float widen);
    // Corners of tile (row, column) in world space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector3, 4> TileCorners(int row, int column) const;
    // Loads every tile not yet loaded whose rectangle, widened by margin, the camera shows on an
    // output of width x height pixels. A tile that cannot be read is asked for once.
    void LoadTilesInView(const Camera& camera, int width, int height);
    // The tile's texture once loaded, else null.
    const std::shared_ptr<Texture>& tile(int row, int column) const;
    int loadedTileCount() const;
    long long drawOrder() const { return drawOrder_; }

    void VisitFields(FieldVisitor& v) override;
    const char* TypeName() const override;

private:
    bool InRange(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    std::array<Vector3, 4> Corners(int row, int column, float widen) const;

    long long drawOrder_;                          // shared counter with the sprite renderers
    std::vector<std::shared_ptr<Texture>> tiles_;  // row-major; null until loaded
    std::vector<char> asked_;                      // row-major; a load was tried
};

}  // namespace eng
