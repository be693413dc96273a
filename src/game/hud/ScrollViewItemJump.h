// ScrollViewItemJump: makes a UI piece hop from startPos to endPos (local to its parent)
// every time it is shown.
//
// Scene data: startPos, endPos.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class ScrollViewItemJump : public eng::Component {
public:
    eng::Vector2 startPos;  // where the hop starts, parent space
    eng::Vector2 endPos;    // where it lands, parent space

    void Jump();  // puts the piece at startPos and hops it to endPos (300 high, 1 s)

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;

protected:
    void OnEnable() override;
    void Start() override;
};
