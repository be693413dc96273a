// LayoutGroup: lines up its object's active children in sibling order, in a row (left to
// right, centred vertically) or a column (top to bottom, centred horizontally), with padding
// and spacing, and can grow its own rectangle along the line to hold them (a scroll view's
// content). Each child keeps its own size (sizeDelta) and pivot; its anchors become one
// point at the line's start.
//
// Decision: it re-arranges only when something it depends on changes (the set or order of
// children, their sizes, its own size or settings), checked before drawing each frame.
// Between such changes a child may be moved freely (a completed entry sliding away), and
// reordering it (SetAsLastSibling) puts the line right again.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace eng {

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;  // row or column
    float spacing = 0;             // units between neighbours
    float paddingLeft = 0;         // units kept free inside each edge
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitContent = false;       // resize own rectangle along the line to its children

    // Arranges now, whether or not anything changed.
    void Arrange();

protected:
    void LateUpdate() override;

private:
    std::vector<float> Signature() const;  // everything the arrangement depends on

    std::vector<float> arranged_;  // signature at the last arrangement
};

}  // namespace eng
