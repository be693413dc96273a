// SpecialChallenege: holds the time value of a special challenge; it has no behaviour.
// It lists its one field so stored scene data can set it.
//
// Scene data: timerValue.
#pragma once

#include "platform/core/Component.h"

class SpecialChallenege : public eng::Component {
public:
    float timerValue = 0;  // the challenge's time value, set in the scene

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;
};
