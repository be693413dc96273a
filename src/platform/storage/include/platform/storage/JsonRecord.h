// JsonRecord: plain records (anything with VisitFields) to and from JSON text.
// The text is pretty-printed: one member per line, nested members indented by four
// spaces, "key": value, members in declaration order; enums as their integer, floats in
// their shortest round-trip form (0 as 0.0), empty lists as [], and references to objects
// and components as {"instanceID": N} (0 when empty).
//
// Reading overlays the text onto an existing record: members present replace the field,
// absent members keep it, members the record lacks are ignored, and a list is replaced by
// the stored one (its length and elements; a fixed array takes what fits). A member of the
// wrong type leaves its field as it was; the rest is still read and the error text names
// every such member. A reference reads back as the live object or component with that
// instance id in the current engine, else empty.
#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace eng {

class JsonRecord {
public:
    // The record never changes; VisitFields just is not const.
    template <class R>
    static std::string ToJson(const R& record) {
        RecordSlotFor<R> slot(const_cast<R&>(record));
        return ToJsonSlot(slot);
    }

    // false, record untouched, when the text is not a JSON object (error says why).
    // true otherwise; error is then "" or lists the members skipped for their type, one a
    // line. With no error string, skipped members are logged as warnings.
    template <class R>
    static bool FromJsonOverwrite(const std::string& text, R& record, std::string* error = nullptr) {
        RecordSlotFor<R> slot(record);
        return FromJsonSlot(text, slot, error);
    }

    // Empties every reference in record and returns what they held as instance ids (0 when
    // empty), in the order a serialisation meets them. ToJson with those ids then gives the
    // text the record had without looking at any object, so it can run on another thread
    // while the objects live on (or go) on theirs.
    template <class R>
    static std::vector<long long> DetachReferences(R& record) {
        RecordSlotFor<R> slot(record);
        return DetachReferencesSlot(slot);
    }
    template <class R>
    static std::string ToJson(const R& record, const std::vector<long long>& detachedIds) {
        RecordSlotFor<R> slot(const_cast<R&>(record));
        return ToJsonSlot(slot, &detachedIds);
    }

    // detachedIds: what DetachReferences returned; null writes the references' live targets.
    static std::string ToJsonSlot(RecordSlot& record, const std::vector<long long>* detachedIds = nullptr);
    static std::vector<long long> DetachReferencesSlot(RecordSlot& record);
    static bool FromJsonSlot(const std::string& text, RecordSlot& record, std::string* error);
};

}  // namespace eng
