/*
 * Writes records as JSON text and reads them back, with object references stored as instance ids.
 * DetachReferencesSlot collects the ids and empties the references, so that ToJsonSlot can write
 * the record from that list without touching the objects. Both walk the fields in the same order,
 * which is what ties each id to its reference. FromJsonSlot looks ids up among the current
 * engine's live objects and reports members it could not read, to the caller or the log.
 */
#include "platform/storage/JsonRecord.h"

#include <climits>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFieldIO.h"

namespace eng {
namespace {

// Live objects and components of the current engine by instance id, gathered on first use.
class LiveObjects {
public:
    Object* Find(long long id) {
        // Built at most once per index, so a text that needs no lookup never walks the engine's
        // objects.
        if (!built_) Build();
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    void Build() {
        built_ = true;
        // Without an engine the index stays empty, and every id is then found to name nothing.
        if (!Engine::HasCurrent()) return;
        for (GameObject* go : Engine::Current().AllObjects(true)) {
            byId_[go->GetInstanceID()] = go;
            for (Component* c : go->Components()) byId_[c->GetInstanceID()] = c;
        }
    }
    bool built_ = false;                            // Build has run
    std::unordered_map<long long, Object*> byId_;  // instance id -> object
};

}  // namespace

// Walks a record as the writer does, noting each reference's instance id and emptying it.
class ReferenceDetacher : public FieldVisitor {
public:
    std::vector<long long> ids;

protected:
    void Value(const char*, bool&) override {}
    void Value(const char*, int&) override {}
    void Value(const char*, long long&) override {}
    void Value(const char*, float&) override {}
    void Value(const char*, double&) override {}
    void Value(const char*, std::string&) override {}
    // Goes into nested records at their place among the fields, keeping the ids in the writer's
    // order.
    void Record(const char*, RecordSlot& record) override { record.VisitFields(*this); }
    void Reference(const char*, RefSlot& ref) override {
        const Object* target = ref.Get();
        // An empty reference still adds a 0; leaving it out would shift every later id to the
        // wrong reference.
        ids.push_back(target ? target->GetInstanceID() : 0);
        ref.Set(nullptr);
    }
    void List(const char*, ListSlot& list) override {
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    }
};

std::vector<long long> JsonRecord::DetachReferencesSlot(RecordSlot& record) {
    ReferenceDetacher detacher;
    record.VisitFields(detacher);
    return std::move(detacher.ids);
}

std::string JsonRecord::ToJsonSlot(RecordSlot& record, const std::vector<long long>* detachedIds) {
    std::size_t next = 0;
    JsonFieldWriter writer([detachedIds, &next](const Object* target) {
        Json ref = Json::object();
        // With a list, target is ignored because detaching emptied it. For ids 12, 0, 7 the third
        // reference gets 7, and references past the end get 0.
        if (detachedIds) ref["instanceID"] = next < detachedIds->size() ? (*detachedIds)[next++] : 0;
        else ref["instanceID"] = target ? target->GetInstanceID() : 0;
        return ref;
    });
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
    return writer.Write(record).dump(4, ' ', false, Json::error_handler_t::replace);
}

bool JsonRecord::FromJsonSlot(const std::string& text, RecordSlot& record, std::string* error) {
    Json doc;
    std::string parseError;
    // Until the text has proved to be a JSON object the record is untouched, and false is
    // returned.
    if (!ParseJson(text, doc, parseError)) {
        if (error) *error = parseError;
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = "the text is not a JSON object";
        return false;
    }
    // Lives for this one call, so its object pointers are not kept for a later read, when they
    // might be stale.
    LiveObjects live;
    JsonFieldReader reader(
        [&live](const Json& stored, RefSlot& slot) -> std::string {
            if (stored.is_null()) {
                slot.Set(nullptr);
                return "";
            }
            auto id = stored.is_object() ? stored.find("instanceID") : stored.end();
            if (!stored.is_object() || id == stored.end() || !id->is_number_integer())
                return "expected a reference {\"instanceID\": N}";
            // Positive numbers parse as unsigned; ids past the int range name nothing.
            long long n = id->get<long long>();
            // The range is checked on the wide value: 3000000000 gives null instead of being cut
            // down to some other object's id.
            Object* target = n > 0 && n <= INT_MAX ? live.Find(n) : nullptr;
            // An id that names nothing live, or an object the slot refuses, clears the reference.
            // This is not reported as a problem, unlike a malformed reference, which keeps its
            // value.
            if (!target || !slot.Set(target)) slot.Set(nullptr);
            return "";
        },
        false);
    reader.Read(doc, record);
    std::string skipped;
    for (const FieldProblem& p : reader.problems()) {
        std::string line = fmt::format("member \"{}\": {}; kept the current value", p.field, p.what);
        if (!error) Log::Warning("JSON record: " + line);
        if (!skipped.empty()) skipped += '\n';
        skipped += line;
    }
    // Set even when nothing was skipped, which clears an old message. True with a non-empty error
    // therefore means the record was read except for the members listed, one per line.
    if (error) *error = skipped;
    return true;
}

}  // namespace eng
