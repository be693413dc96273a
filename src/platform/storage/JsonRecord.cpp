/*
 * Writes a record as indented JSON text and overlays such text onto a record, adding to the field
 * writer and reader the rule for references: an instance id on the way out, a lookup among the
 * current engine's objects on the way in. Text that does not parse, or is no object, is refused
 * before the record is touched; after that a bad member costs only itself.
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
        if (!built_) Build();
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    void Build() {
        // Set before the engine check, so without an engine the lookups find nothing and do not
        // try again.
        built_ = true;
        if (!Engine::HasCurrent()) return;
        for (GameObject* go : Engine::Current().AllObjects(true)) {
            byId_[go->GetInstanceID()] = go;
            // Components share the map with game objects, so an id used twice would keep only the
            // last one stored.
            for (Component* c : go->Components()) byId_[c->GetInstanceID()] = c;
        }
    }
    bool built_ = false;                            // Build has run
    std::unordered_map<long long, Object*> byId_;  // instance id -> object
};

}  // namespace

std::string JsonRecord::ToJsonSlot(RecordSlot& record) {
    JsonFieldWriter writer([](const Object* target) {
        Json ref = Json::object();
        ref["instanceID"] = target ? target->GetInstanceID() : 0;
        return ref;
    });
    // Invalid UTF-8 in a string becomes the replacement character; the default handler would
    // throw.
    return writer.Write(record).dump(4, ' ', false, Json::error_handler_t::replace);
}

bool JsonRecord::FromJsonSlot(const std::string& text, RecordSlot& record, std::string* error) {
    Json doc;
    std::string parseError;
    if (!ParseJson(text, doc, parseError)) {
        if (error) *error = parseError;
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = "the text is not a JSON object";
        return false;
    }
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
            // An id of 0 or 3000000000 skips the lookup, so a record with only empty references
            // never builds the index.
            Object* target = n > 0 && n <= INT_MAX ? live.Find(n) : nullptr;
            // A target the slot refuses empties it without a problem being reported, unlike a
            // malformed reference above.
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
    // The result is true even with members skipped, so only this text tells the caller; it is
    // empty when none were.
    if (error) *error = skipped;
    return true;
}

}  // namespace eng
