// TiledPicture: tile geometry, the loads of the tiles in view and the stored fields.
#include "platform/render/TiledPicture.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCull.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

// Shows one large picture as a grid of tile textures, centred on the object's origin and loaded
// only as a camera comes to see them. LoadTilesInView tests each tile's world corners against the
// screen and fills tiles_ and asked_, two row-major arrays with one entry per tile; tile() then
// hands out what was loaded. The draw order comes from SpriteRenderer's counter, so tiled pictures
// and sprites share one sequence.
TiledPicture::TiledPicture() : drawOrder_(SpriteRenderer::NextDrawOrder()) {}

// Row 2, column 3 of folder "map" is "map/2_3.png".
std::string TiledPicture::TileFile(const std::string& folder, int row, int column) {
    return folder + "/" + std::to_string(row) + "_" + std::to_string(column) + ".png";
}

void TiledPicture::ShowFolder(const std::string& other) {
    folder = other;
    // Emptying both arrays makes the next LoadTilesInView size them afresh and request the visible
    // tiles from the new folder.
    tiles_.clear();
    asked_.clear();
}

// Row 0 is the top row. With size 8 x 4 in 4 columns and 2 rows, row 0, column 1 spans x -2 to 0
// and y 0 to 2; a widen of 0.5 pushes every side out, to -2.5..0.5 and -0.5..2.5. Needs non-zero
// columns and rows.
std::array<float, 4> TiledPicture::TileRect(Vector2 size, int columns, int rows, int row, int column, float widen) {
    const float w = size.x / static_cast<float>(columns), h = size.y / static_cast<float>(rows);
    const float left = -size.x / 2 + w * static_cast<float>(column) - widen, right = left + w + 2 * widen;
    const float top = size.y / 2 - h * static_cast<float>(row) + widen, bottom = top - h - 2 * widen;
    return {left, bottom, right, top};
}

std::array<Vector3, 4> TiledPicture::Corners(int row, int column, float widen) const {
    const auto [left, bottom, right, top] = TileRect(size, columns, rows, row, column, widen);
    const Transform& t = transform();
    return {t.TransformPoint({left, bottom, 0}), t.TransformPoint({right, bottom, 0}),
            t.TransformPoint({right, top, 0}), t.TransformPoint({left, top, 0})};
}

std::array<Vector3, 4> TiledPicture::TileCorners(int row, int column) const { return Corners(row, column, 0); }

void TiledPicture::LoadTilesInView(const Camera& camera, int width, int height) {
    if (columns <= 0 || rows <= 0) return;
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (tiles_.size() != count) {
        tiles_.assign(count, nullptr);
        asked_.assign(count, 0);
    }
    Assets* assets = nullptr;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
            if (asked_[i]) continue;
            // A positive margin enlarges the tested rectangle, so a tile is requested shortly
            // before it comes into view.
            auto corners = Corners(r, c, margin);
            Vector3 screen[4];
            for (int k = 0; k < 4; ++k) screen[k] = camera.WorldToScreenPoint(corners[static_cast<size_t>(k)]);
            if (!PointsOnScreen(4, [&](std::size_t k) { return Vector2{screen[k].x, screen[k].y}; }, width, height))
                continue;
            // The service is looked up only once some tile needs loading.
            if (!assets) assets = &engine().Service<Assets>();
            // Marked whatever the load returns, so a tile that yields no texture is not requested
            // again every time.
            asked_[i] = 1;
            tiles_[i] = assets->LoadTexture(TilePath(r, c));
        }
}

const std::shared_ptr<Texture>& TiledPicture::tile(int row, int column) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    if (!InRange(row, column) || tiles_.empty()) return none;
    return tiles_[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
}

int TiledPicture::loadedTileCount() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [](const auto& t) { return t != nullptr; }));
}

void TiledPicture::VisitFields(FieldVisitor& v) {
    v.Field("folder", folder);
    v.Field("columns", columns);
    v.Field("rows", rows);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
    v.Field("margin", margin);
}

const char* TiledPicture::TypeName() const { return "TiledPicture"; }

}  // namespace eng
