// CandidatePlaces: the places a hidden object may lie at in its level, its own first and then
// the alternatives its map gives. Each time the level is instantiated (a visit, a restart) one
// of them is chosen from the process's random numbers, so a replay shows the scene anew while
// the same seed shows the same scene. The object's kind and index stay, so stored finds still
// name it. Stored in level templates; the level build fills it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class CandidatePlaces : public eng::Component {
public:
    // x and y: the object's local position; z: its rotation about the z axis, degrees.
    std::vector<eng::Vector3> places;

    void Awake() override;
    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;
};
