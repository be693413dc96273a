// AlphaTarget: what an animation clip's alpha track writes to. SpriteRenderer is handled
// directly; other colour-bearing components (UI images and texts) take part by deriving
// from this interface.
#pragma once

namespace eng {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace eng
