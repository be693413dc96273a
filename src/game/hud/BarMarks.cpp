// BarMarks: notches over the filled part of a bar and its tick when full.
#include "game/hud/BarMarks.h"

void BarMarks::Refresh() {
    if (!slider) return;
    const float filled = slider->normalizedValue();
    for (size_t i = 0; i < notches.size(); ++i)
        if (eng::GameObject* notch = notches[i])
            notch->SetActive(static_cast<float>(i + 1) / kSegments < filled);
    if (eng::GameObject* tick = fullTick) tick->SetActive(filled >= 1);
}
