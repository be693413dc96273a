// The components the template tests store: a marker with one field and a holder with a field
// of every stored kind (numbers, text, enum, colour, sprite, references into and out of the
// tree, lists, structs), as the fixture templates under templates/ name them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace templatetest {

using namespace eng;

// Where the components note their lifecycle calls, while a test looks.
inline std::vector<std::string>* journal = nullptr;

class Marker : public Component {
public:
    int weight = 1;
    void VisitFields(FieldVisitor& v) override { v.Field("weight", weight); }

protected:
    void OnEnable() override {
        if (journal) journal->push_back(gameObject()->name + ".Marker.OnEnable");
    }
};

struct Slot {
    int id = 0;
    Ref<GameObject> obj;
    void VisitFields(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("obj", obj);
    }
};

enum class Kind { Plain, Fancy };

class Holder : public Component {
public:
    int count = 0;
    std::string label;
    Kind kind = Kind::Plain;
    Color tint;
    AssetRef sprite;
    Ref<GameObject> target;
    Ref<Marker> marker;
    std::vector<Ref<GameObject>> cups;
    std::vector<Slot> slots;
    Ref<GameObject> outside;
    void VisitFields(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("label", label);
        v.Field("kind", kind);
        v.Field("tint", tint);
        v.Field("sprite", sprite);
        v.Field("target", target);
        v.Field("marker", marker);
        v.Field("cups", cups);
        v.Field("slots", slots);
        v.Field("outside", outside);
    }
    std::string seenInAwake;  // what Awake found in target, to show fields come first

protected:
    void Awake() override {
        seenInAwake = target ? target->name : "(none)";
        if (journal) journal->push_back(gameObject()->name + ".Holder.Awake");
    }
};

// Their stored names; every test that reads or writes them calls it.
inline void RegisterTestComponents() {
    ComponentRegistry::Register<Marker>("Marker");
    ComponentRegistry::Register<Holder>("Holder");
}

}  // namespace templatetest
