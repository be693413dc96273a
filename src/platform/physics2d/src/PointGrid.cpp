// PointGrid: cell sizing, placement of pieces into cells and the cell hash.
#include "PointGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/Collider2D.h"

namespace eng {

namespace {

constexpr float kCellLimit = 1073741824.0f;  // cell coordinates are clamped to +-2^30
// Keeps 1 / cellSize_ finite even when the median extent is 0.
constexpr float kSmallestCell = 1e-4f;       // world units

// The table index uses only the low bits, so the high bits of the product are folded down into
// them.
size_t HashOf(uint64_t key) {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

}  // namespace

int32_t PointGrid::CellOf(float v) const {
    // Monotonic in v, so a point inside a box always falls in one of the box's cells,
    // even where far coordinates are clamped together.
    float c = std::floor(v * inverseCell_);
    // Written as a negation so that NaN also lands on the clamp and never reaches the integer
    // cast.
    if (!(c > -kCellLimit)) return -static_cast<int32_t>(kCellLimit);
    if (!(c < kCellLimit)) return static_cast<int32_t>(kCellLimit);
    return static_cast<int32_t>(c);
}

const GameObject* PointGrid::ObjectOf(const ShapeProxy* piece) { return piece->owner->gameObject(); }

// Linear probing that stops at the first unused slot. It ends because FindOrAdd keeps the table at
// most half full, and a slot whose cell has emptied stays marked used so that chains through it do
// not break.
PointGrid::Cell* PointGrid::Find(int32_t cx, int32_t cy) {
    if (slots_.empty()) return nullptr;
    uint64_t key = Key(cx, cy);
    size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (!s.used) return nullptr;
        if (s.key == key) return &s.cell;
    }
}

// The reference holds only until the next call, since Grow moves the cells. With 64 slots and 32
// cells in use, 2 * 33 exceeds 64 and the table doubles first.
PointGrid::Cell& PointGrid::FindOrAdd(int32_t cx, int32_t cy) {
    if (2 * (cellCount_ + 1) > slots_.size()) Grow();
    uint64_t key = Key(cx, cy);
    size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (!s.used) {
            s.used = true;
            s.key = key;
            ++cellCount_;
            return s.cell;
        }
        if (s.key == key) return s.cell;
    }
}

void PointGrid::Grow() {
    // Starting at 64 and doubling keeps the length a power of two, which the mask arithmetic
    // relies on.
    std::vector<Slot> old(std::max<size_t>(64, slots_.size() * 2));
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (Slot& s : old) {
        if (!s.used) continue;
        size_t i = HashOf(s.key) & mask;
        while (slots_[i].used) i = (i + 1) & mask;
        slots_[i] = std::move(s);
    }
}

void PointGrid::Insert(ShapeProxy* piece) {
    piece->gridSlot = static_cast<int>(all_.size());
    all_.push_back(piece);
    if (cellSize_ > 0) Place(piece);
}

void PointGrid::Remove(ShapeProxy* piece) {
    if (piece->gridSlot < 0) return;
    if (cellSize_ > 0) Unplace(piece);
    ShapeProxy* last = all_.back();
    all_[static_cast<size_t>(piece->gridSlot)] = last;
    last->gridSlot = piece->gridSlot;
    all_.pop_back();
    // Must come last: when the piece is itself the last entry, the swap above writes its old slot
    // back.
    piece->gridSlot = -1;
}

void PointGrid::Place(ShapeProxy* piece) {
    const b2AABB& b = piece->box;
    int32_t x0 = CellOf(b.lowerBound.x), x1 = CellOf(b.upperBound.x);
    int32_t y0 = CellOf(b.lowerBound.y), y1 = CellOf(b.upperBound.y);
    // Computed in 64 bits: with both ends clamped a side is 2^31 + 1 cells, and the product of
    // about 4.6e18 still fits.
    long long span = (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1);
    const GameObject* object = ObjectOf(piece);
    if (span > kMaxCellsPerPiece) {
        piece->wideSlot = static_cast<int>(wide_.size());
        wide_.push_back(piece);
        return;
    }
    for (int32_t cy = y0; cy <= y1; ++cy)
        for (int32_t cx = x0; cx <= x1; ++cx) FindOrAdd(cx, cy).push_back(Entry{b.lowerBound, b.upperBound, piece, object});
}

// Finds the cells again from the box, so neither the box nor the cell size may have changed since
// Place.
void PointGrid::Unplace(ShapeProxy* piece) {
    if (piece->wideSlot >= 0) {
        ShapeProxy* last = wide_.back();
        wide_[static_cast<size_t>(piece->wideSlot)] = last;
        last->wideSlot = piece->wideSlot;
        wide_.pop_back();
        piece->wideSlot = -1;
        return;
    }
    const b2AABB& b = piece->box;
    int32_t x0 = CellOf(b.lowerBound.x), x1 = CellOf(b.upperBound.x);
    int32_t y0 = CellOf(b.lowerBound.y), y1 = CellOf(b.upperBound.y);
    for (int32_t cy = y0; cy <= y1; ++cy)
        for (int32_t cx = x0; cx <= x1; ++cx) {
            Cell* cell = Find(cx, cy);
            if (!cell) continue;
            for (size_t i = 0; i < cell->size(); ++i)
                if ((*cell)[i].piece == piece) {
                    (*cell)[i] = cell->back();
                    cell->pop_back();
                    break;
                }
        }
}

// The added constants stop small populations from resizing at each change. Sized at 100 pieces,
// the grid is sized again above 208 or below 23.
bool PointGrid::NeedsResize() const {
    size_t n = all_.size();
    if (cellSize_ == 0) return n > 0;
    if (n > 2 * sizedAt_ + 8 || 4 * n + 8 < sizedAt_) return true;  // the population changed a lot
    if (wide_.size() > 2 * wideAtResize_ + 8 && wide_.size() > n / 8) return true;  // pieces outgrew the cells
    return cellCount_ > 2 * cellsAtResize_ + 64;  // emptied cells piled up as pieces moved
}

void PointGrid::Resize() {
    // Place sets wideSlot only for wide pieces. A stale index on a piece that now fits into cells
    // would make Unplace remove the wrong entry from wide_.
    for (ShapeProxy* sp : wide_) sp->wideSlot = -1;
    wide_.clear();
    slots_.clear();
    cellCount_ = 0;
    sizedAt_ = all_.size();
    if (all_.empty()) {
        cellSize_ = inverseCell_ = 0;
        wideAtResize_ = cellsAtResize_ = 0;
        return;
    }
    std::vector<float> extents;
    extents.reserve(all_.size());
    for (const ShapeProxy* sp : all_)
        extents.push_back(std::max(sp->box.upperBound.x - sp->box.lowerBound.x,
                                   sp->box.upperBound.y - sp->box.lowerBound.y));
    // The median keeps one huge piece from inflating the cells: extents 1, 1, 2 and 500 give a
    // cell size of 2.
    auto mid = extents.begin() + static_cast<long>(extents.size() / 2);
    std::nth_element(extents.begin(), mid, extents.end());
    cellSize_ = std::max(*mid, kSmallestCell);
    inverseCell_ = 1 / cellSize_;
    for (ShapeProxy* sp : all_) Place(sp);
    wideAtResize_ = wide_.size();
    cellsAtResize_ = cellCount_;
}

}  // namespace eng
