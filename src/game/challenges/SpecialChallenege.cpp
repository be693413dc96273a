// SpecialChallenege: stored field and registration under its stored name.
#include "game/challenges/SpecialChallenege.h"

#include "platform/core/FieldVisitor.h"

void SpecialChallenege::VisitFields(eng::FieldVisitor& v) { v.Field("timerValue", timerValue); }

const char* SpecialChallenege::TypeName() const { return "SpecialChallenege"; }
