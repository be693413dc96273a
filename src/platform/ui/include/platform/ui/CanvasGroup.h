// CanvasGroup: fades and locks a whole UI subtree. Its alpha multiplies the opacity of every
// graphic below it (nested groups multiply); interactable false makes the controls below
// ignore the pointer; blocksRaycasts false lets the pointer pass through the subtree.
#pragma once

#include "platform/core/Component.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;              // opacity multiplier for the subtree, 0..1
    bool interactable = true;     // controls below react to the pointer
    bool blocksRaycasts = true;   // graphics below can be hit

    // Whether every enabled group on this object and its ancestors is interactable.
    static bool AllowsInteraction(const GameObject* go);
};

}  // namespace eng
