// Challanges: the result of one challenge (easy or hard) or of one doodle level.
#pragma once

#include "platform/core/FieldVisitor.h"

struct Challanges {
    bool isTried = false;      // started at least once
    bool isCompleted = false;  // completed
    float Timer = 0;           // reserved; stored, never changed

    void VisitFields(eng::FieldVisitor& v) {
        v.Field("isTried", isTried);
        v.Field("isCompleted", isCompleted);
        v.Field("Timer", Timer);
    }
};
