// CandidatePlaces: one of an object's places, chosen when its level is instantiated.
#include "game/play/CandidatePlaces.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

// Moves the object to one entry of places, drawn at random on waking. An entry's z is an angle,
// not a depth, so the object's own local z is kept. With fewer than two entries it stays put.
void CandidatePlaces::Awake() {
    if (places.size() < 2) return;
    const eng::Vector3& p = places[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(places.size())))];
    eng::Transform& t = transform();
    t.localPosition = {p.x, p.y, t.localPosition.z};
    t.localRotation = eng::Quaternion::Euler(0, 0, p.z);
}

void CandidatePlaces::VisitFields(eng::FieldVisitor& v) { v.Field("places", places); }

const char* CandidatePlaces::TypeName() const { return "CandidatePlaces"; }
