// JsonFieldIO: the two FieldVisitors behind every JSON stored form (records, templates).
// Platform-internal: it exposes nlohmann-json, which game code never includes.
//
// The writer turns a record into an ordered JSON object (members in declaration order);
// floats are written in their shortest form that reads back to the same float (0.1f as
// 0.1, not 0.10000000149011612). The reader overlays a JSON object onto a record: members
// present replace the field, absent ones keep it, and a member of the wrong type leaves
// the field as it was and is reported as a problem. In strict mode members the record
// does not have, and arrays of the wrong length, are problems too (templates); otherwise
// they are ignored (records). How references are written and resolved is up to the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldVisitor.h"

namespace eng {

using Json = nlohmann::ordered_json;

// Parses text into out; false with a message (line and column for syntax errors) otherwise.
// Texts nested deeper than kMaxJsonDepth are refused before parsing: the library copies
// nested values recursively, and a hostile text could exhaust the stack.
inline constexpr int kMaxJsonDepth = 512;
bool ParseJson(const std::string& text, Json& out, std::string& error);

class JsonFieldWriter : public FieldVisitor {
public:
    using RefEncoder = std::function<Json(const Object* target)>;  // target is nullptr when empty
    explicit JsonFieldWriter(RefEncoder encoder) : encoder_(std::move(encoder)) {}

    Json Write(RecordSlot& record);  // the record as a JSON object

protected:
    void Value(const char* name, bool& v) override { Put(name, v); }
    void Value(const char* name, int& v) override { Put(name, v); }
    void Value(const char* name, long long& v) override { Put(name, v); }
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override { Put(name, v); }
    void Value(const char* name, std::string& v) override { Put(name, v); }
    void Record(const char* name, RecordSlot& record) override;
    void Reference(const char* name, RefSlot& ref) override { Put(name, encoder_(ref.Get())); }
    void List(const char* name, ListSlot& list) override;

private:
    void Put(const char* name, Json value);

    RefEncoder encoder_;      // how references are written
    std::vector<Json> open_;  // containers being filled, innermost last
};

struct FieldProblem {
    std::string field;  // dotted path from the record, e.g. "allObjs[2].type"
    std::string what;   // e.g. "expected an integer"
};

class JsonFieldReader : public FieldVisitor {
public:
    // Applies a stored reference to the slot; returns "" when done, else what is wrong
    // (the slot is then left as it was).
    using RefDecoder = std::function<std::string(const Json& stored, RefSlot& slot)>;
    JsonFieldReader(RefDecoder decoder, bool strict) : decoder_(std::move(decoder)), strict_(strict) {}

    // Overlays the JSON object onto the record; field paths start with rootPath.
    void Read(const Json& object, RecordSlot& record, const std::string& rootPath = "");
    const std::vector<FieldProblem>& problems() const { return problems_; }

protected:
    void Value(const char* name, bool& v) override;
    void Value(const char* name, int& v) override;
    void Value(const char* name, long long& v) override;
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override;
    void Value(const char* name, std::string& v) override;
    void Record(const char* name, RecordSlot& record) override;
    void Reference(const char* name, RefSlot& ref) override;
    void List(const char* name, ListSlot& list) override;

private:
    struct Frame {
        const Json* object;              // the JSON object being read
        std::string path;                // its field path
        std::vector<std::string> taken;  // member names the record asked for
    };
    const Json* Take(const char* name, std::string& path);
    void ReadObject(const Json& object, RecordSlot& record, std::string path);
    bool Integer(const Json& stored, const std::string& path, long long lo, long long hi, long long& out);
    bool Number(const Json& stored, const std::string& path, double& out);
    void Problem(const std::string& path, std::string what) { problems_.push_back({path, std::move(what)}); }

    RefDecoder decoder_;                  // how references are resolved
    bool strict_;                         // unknown members and length mismatches are problems
    std::vector<Frame> frames_;           // objects being read, innermost last
    const Json* element_ = nullptr;       // the list element the next null-named field reads
    std::string elementPath_;             // its field path
    std::vector<FieldProblem> problems_;  // what was skipped, in reading order
};

}  // namespace eng
