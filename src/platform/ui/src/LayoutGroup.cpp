// LayoutGroup: row and column arrangement with change detection.
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
// Lines up an object's active, living children along a row or a column, taking each child's
// sizeDelta as its size. LateUpdate compares the Signature of the current layout inputs with the
// one stored by the last Arrange and lays out again only when they differ. Both read the children
// through LineChildren, so they agree on which ones count and in what order.
std::vector<RectTransform*> LineChildren(const GameObject* go) {
    std::vector<RectTransform*> out;
    for (GameObject* child : go->transform().children())
        if (child->activeSelf() && !child->IsDestroyed()) out.push_back(RectTransform::Ensure(child));
    return out;
}
}  // namespace

std::vector<float> LayoutGroup::Signature() const {
    RectTransform* own = RectTransform::Ensure(gameObject());
    Vector2 size = own->size();
    std::vector<float> sig = {static_cast<float>(axis), spacing, paddingLeft, paddingRight, paddingTop,
                              paddingBottom, fitContent ? 1.0f : 0.0f, size.x, size.y};
    for (RectTransform* c : LineChildren(gameObject())) {
        // The ID makes a swap of two children of equal size show up as a change.
        sig.push_back(static_cast<float>(c->GetInstanceID()));
        sig.push_back(c->sizeDelta.x);
        sig.push_back(c->sizeDelta.y);
        sig.push_back(c->pivot.x);
        sig.push_back(c->pivot.y);
    }
    return sig;
}

void LayoutGroup::Arrange() {
    RectTransform* own = RectTransform::Ensure(gameObject());
    auto children = LineChildren(gameObject());
    bool row = axis == Axis::Horizontal;
    float length = 0;
    // Spacing goes between children only: three of 100 with a spacing of 10 make 320.
    for (size_t i = 0; i < children.size(); ++i)
        length += (row ? children[i]->sizeDelta.x : children[i]->sizeDelta.y) + (i ? spacing : 0);
    if (fitContent) {
        Vector2 s = own->size();
        if (row) s.x = paddingLeft + length + paddingRight;
        else s.y = paddingTop + length + paddingBottom;
        own->SetSize(s);
    }
    float cursor = 0;
    for (RectTransform* c : children) {
        Vector2 s = c->sizeDelta;
        if (row) {
            c->SetAnchors({0, 0.5f}, {0, 0.5f});
            // The position is that of the pivot: the first child, 100 wide with pivot 0.5, behind
            // a left padding of 10 goes to x = 60.
            c->SetAnchoredPosition({paddingLeft + cursor + c->pivot.x * s.x,
                                    (paddingBottom - paddingTop) / 2 + (c->pivot.y - 0.5f) * s.y});
            cursor += s.x + spacing;
        } else {
            c->SetAnchors({0.5f, 1}, {0.5f, 1});
            // Children hang from the top edge and y grows upwards, hence the minus sign.
            c->SetAnchoredPosition({(paddingLeft - paddingRight) / 2 + (c->pivot.x - 0.5f) * s.x,
                                    -(paddingTop + cursor + (1 - c->pivot.y) * s.y)});
            cursor += s.y + spacing;
        }
    }
    // Taken after SetSize, so the group's own fitted size is not seen as a new change next frame.
    arranged_ = Signature();
}

void LayoutGroup::LateUpdate() {
    if (Signature() != arranged_) Arrange();
}

}  // namespace eng
