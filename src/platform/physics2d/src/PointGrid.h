// PointGrid: a uniform grid (spatial hash) of the world bounding boxes of every collider
// piece, answering "which pieces' boxes hold this point" in about constant time however
// many colliders there are. Internal to the physics module; Physics2D keeps it beside the
// Box2D tree and uses it for point queries (see Physics2D.h for why).
//
// Decisions:
// - Each piece is listed in every cell its box touches; a point looks at its one cell.
//   Cells live in an open-addressing hash keyed by the cell's integer coordinates, so the
//   world needs no bounds.
// - The cell size is the median extent (larger side) of the pieces' boxes. It is chosen
//   again, and every piece placed again, at the next query after the piece count has
//   doubled or fallen to a quarter since the last choice, when too many pieces span many
//   cells, or when emptied cells pile up; so the cost of re-sizing spreads over the
//   changes that caused it.
// - A piece whose box spans more than kMaxCellsPerPiece cells (a background, a huge
//   shape) is kept in a short list tested by every query instead of being copied into
//   thousands of cells.
// - Pieces come and go one at a time (Collider2D rebuilds a collider's pieces only when
//   its placement or shape changed); each piece remembers its slots for constant-time
//   removal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector2.h"
#include "ColliderShapes.h"

namespace eng {

class GameObject;

class PointGrid {
public:
    static constexpr int kMaxCellsPerPiece = 64;  // beyond this a piece goes to the wide list

    // Adds a piece; its box must be set and finite. The piece must stay where it is until
    // Remove.
    void Insert(ShapeProxy* piece);
    void Remove(ShapeProxy* piece);

    // Calls visit(ShapeProxy*, const GameObject*) for every piece whose box holds p (edges
    // included), each once, with the piece's object. The shape test itself is the caller's.
    template <class Visit>
    void ForEachAt(Vector2 p, Visit&& visit) {
        if (NeedsResize()) Resize();
        for (ShapeProxy* sp : wide_)
            if (Holds(sp->box, p)) visit(sp, ObjectOf(sp));
        const Cell* cell = Find(CellOf(p.x), CellOf(p.y));
        if (!cell) return;
        for (const Entry& e : *cell)
            if (p.x >= e.lo.x && p.x <= e.hi.x && p.y >= e.lo.y && p.y <= e.hi.y) visit(e.piece, e.object);
    }

    int pieceCount() const { return static_cast<int>(all_.size()); }
    float cellSize() const { return cellSize_; }  // 0 until the first query sizes the grid
    int wideCount() const { return static_cast<int>(wide_.size()); }

private:
    struct Entry {
        b2Vec2 lo, hi;              // the piece's box, copied so most misses never touch the piece
        ShapeProxy* piece;
        const GameObject* object;   // the piece's object, for the layer test without two hops
    };
    using Cell = std::vector<Entry>;
    struct Slot {
        uint64_t key = 0;           // packed cell coordinates
        bool used = false;          // whether this slot holds a cell
        Cell cell;                  // the cell's entries (may be empty once pieces left)
    };

    static bool Holds(const b2AABB& b, Vector2 p) {
        return p.x >= b.lowerBound.x && p.x <= b.upperBound.x && p.y >= b.lowerBound.y && p.y <= b.upperBound.y;
    }
    static uint64_t Key(int32_t cx, int32_t cy) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
    }
    int32_t CellOf(float v) const;
    static const GameObject* ObjectOf(const ShapeProxy* piece);
    Cell* Find(int32_t cx, int32_t cy);
    Cell& FindOrAdd(int32_t cx, int32_t cy);
    void Place(ShapeProxy* piece);    // into the cells or the wide list
    void Unplace(ShapeProxy* piece);
    bool NeedsResize() const;
    void Resize();
    void Grow();

    std::vector<ShapeProxy*> all_;    // every piece; piece->gridSlot is its index
    std::vector<ShapeProxy*> wide_;   // pieces spanning too many cells; piece->wideSlot is its index
    std::vector<Slot> slots_;         // open-addressing hash of the cells, a power of two long
    size_t cellCount_ = 0;            // used slots
    float cellSize_ = 0;              // 0: not sized yet, pieces are only listed in all_
    float inverseCell_ = 0;           // 1 / cellSize_
    size_t sizedAt_ = 0;              // piece count when the cell size was chosen
    size_t wideAtResize_ = 0;         // wide_ size right after the last sizing
    size_t cellsAtResize_ = 0;        // cell count right after the last sizing
};

}  // namespace eng
