// BarMarks: what tells a progress bar's filled part from its empty part, and a full bar from
// an almost full one, by shape and not only by colour: a dark notch across the bar at every
// tenth of its length, shown where the fill has reached, and a tick over the bar's right end
// once it is full (when the bar has one). Follows the slider's value every frame.
//
// Scene set-up: slider, notches (left to right), fullTick (may be empty).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

class BarMarks : public eng::Component {
public:
    static constexpr int kSegments = 10;  // the notches split the bar into this many parts

    eng::Ref<eng::Slider> slider;                     // the bar
    std::vector<eng::Ref<eng::GameObject>> notches;   // at 1/kSegments .. (kSegments-1)/kSegments
    eng::Ref<eng::GameObject> fullTick;               // shown at a full bar

    void Refresh();  // shows the marks the slider's value calls for

protected:
    void LateUpdate() override { Refresh(); }
};
