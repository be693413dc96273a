// SaveNotice: a small line at the top of the screen while progress cannot reach the disk (the
// disk is full or failing, the store cannot be opened, or this copy of the game only reads).
// It blocks nothing and goes away by itself once saving works again. While saves fail it
// also has the store try again every few seconds, so what is kept in memory is written as
// soon as the disk takes it, not only at the next find. It lives for the whole run, on an
// object kept across scene loads (SceneServices makes it with the first scene).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class SaveNotice : public eng::Component {
public:
    inline static eng::Ref<SaveNotice> instance;  // the one notice of the run

    static constexpr const char* CannotSaveText = "Progress can't be saved right now";
    static constexpr const char* ReadOnlyText = "Progress isn't saved in this copy of the game";
    static constexpr double RetrySeconds = 2.0;  // real time between tries while saves fail

    eng::Ref<eng::GameObject> banner;  // the plate with the label, shown while saves fail
    eng::Ref<eng::Text> label;         // CannotSaveText or ReadOnlyText

    const char* TypeName() const override { return "SaveNotice"; }
    void Awake() override;
    void Update() override;

private:
    double nextRetry_ = 0;  // real time of the next try
};
