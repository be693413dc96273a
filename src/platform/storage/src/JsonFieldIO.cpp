/*
 * Turns records into JSON trees and back by visiting their fields. The writer stacks unfinished
 * objects and arrays in open_ and puts each value into the top one. The reader stacks a frame for
 * each object being read and looks fields up by name; a list element arrives under a null name and
 * is handed over through element_. A value of the wrong kind is passed to Problem and its field
 * left alone, so one bad field does not stop the rest.
 */
#include "platform/storage/JsonFieldIO.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

namespace eng {

namespace {

// Deepest nesting of arrays and objects, brackets inside strings not counted.
int NestingDepth(const std::string& text) {
    // For example, {"a":[1,"]"]} gives 2: the bracket in the string is skipped, and the object and
    // the list count one level each.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == ']' || ch == '}') {
            // A stray closer can take depth below zero and hide later nesting, but the parser
            // refuses such a text at that closer.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

bool ParseJson(const std::string& text, Json& out, std::string& error) {
    if (NestingDepth(text) > kMaxJsonDepth) {
        error = fmt::format("nested deeper than {} levels", kMaxJsonDepth);
        return false;
    }
    try {
        // A throw comes before the assignment, so out keeps its former value on failure.
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        // A syntax error, or a number too large for a double (out_of_range.406). The
        // library's message without its "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        auto tagEnd = what.find("] ");
        error = "not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
        return false;
    }
    return true;
}

// ---- writer ----

Json JsonFieldWriter::Write(RecordSlot& record) {
    open_.clear();
    open_.push_back(Json::object());
    record.VisitFields(*this);
    // Each nested record and list pops what it pushed, so the top is the root object again here.
    Json out = std::move(open_.back());
    open_.clear();
    return out;
}

void JsonFieldWriter::Put(const char* name, Json value) {
    // A null name means a list element, and the top is then the array that List opened.
    Json& top = open_.back();
    if (name) top[name] = std::move(value);
    else top.push_back(std::move(value));
}

void JsonFieldWriter::Value(const char* name, float& v) {
    if (!std::isfinite(v)) {
        // Reading this null back into a float reports "expected a number" and keeps the field's
        // value.
        Put(name, nullptr);  // JSON has no infinities or NaN
        return;
    }
    // The shortest decimal that reads back to this float, widened to the double it spells.
    std::string shortest = fmt::format("{}", v);
    // Widening 0.1f directly would write 0.10000000149011612; going through the text "0.1" writes
    // 0.1.
    Put(name, std::strtod(shortest.c_str(), nullptr));
}

void JsonFieldWriter::Record(const char* name, RecordSlot& record) {
    open_.push_back(Json::object());
    record.VisitFields(*this);
    // The finished child must leave the stack before Put, which writes into whatever is on top,
    // now the parent.
    Json done = std::move(open_.back());
    open_.pop_back();
    Put(name, std::move(done));
}

void JsonFieldWriter::List(const char* name, ListSlot& list) {
    open_.push_back(Json::array());
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    Json done = std::move(open_.back());
    open_.pop_back();
    Put(name, std::move(done));
}

// ---- reader ----

void JsonFieldReader::Read(const Json& object, RecordSlot& record, const std::string& rootPath) {
    frames_.clear();
    element_ = nullptr;
    ReadObject(object, record, rootPath);
}

void JsonFieldReader::ReadObject(const Json& object, RecordSlot& record, std::string path) {
    frames_.push_back({&object, std::move(path), {}});
    record.VisitFields(*this);
    // Nested records push onto the same vector and may move its contents, so the frame is fetched
    // again here rather than kept by reference across the visit.
    Frame done = std::move(frames_.back());
    frames_.pop_back();
    // In strict mode, a key that no visited field asked for is a problem. A field whose value was
    // refused still counts as asked for, so it is not reported twice.
    if (!strict_) return;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(done.taken.begin(), done.taken.end(), it.key()) == done.taken.end())
            Problem(done.path.empty() ? it.key() : done.path + "." + it.key(), "unknown field");
}

// Finds the JSON of the visited field and its path for messages: "x" in a frame at "pos" gives
// "pos.x". Null means absent, and callers then keep the current value without a problem.
const Json* JsonFieldReader::Take(const char* name, std::string& path) {
    if (!name) {
        const Json* element = element_;
        // An element is handed out once; a second unnamed request finds null instead of reading it
        // again.
        element_ = nullptr;
        path = elementPath_;
        return element;
    }
    Frame& frame = frames_.back();
    frame.taken.emplace_back(name);
    path = frame.path.empty() ? std::string(name) : frame.path + "." + name;
    auto it = frame.object->find(name);
    return it == frame.object->end() ? nullptr : &*it;
}

bool JsonFieldReader::Integer(const Json& stored, const std::string& path, long long lo, long long hi,
                              long long& out) {
    // A number written as 2.0 is stored as a floating-point value and refused, even though it is
    // whole.
    if (!stored.is_number_integer()) {
        Problem(path, "expected an integer");
        return false;
    }
    bool inRange;
    // The parser stores non-negative integers as unsigned. Comparing them unsigned keeps
    // 18446744073709551615 from turning into -1 and passing. lo needs no test here because both
    // callers pass a negative one; for an int, 2147483648 is refused and -2147483648 passes below.
    if (stored.is_number_unsigned()) {
        auto u = stored.get<std::uint64_t>();
        inRange = u <= static_cast<std::uint64_t>(hi);
        out = inRange ? static_cast<long long>(u) : 0;
    } else {
        out = stored.get<std::int64_t>();
        inRange = out >= lo && out <= hi;
    }
    if (!inRange) Problem(path, fmt::format("integer {} is out of range", stored.dump()));
    return inRange;
}

bool JsonFieldReader::Number(const Json& stored, const std::string& path, double& out) {
    if (!stored.is_number()) {
        Problem(path, "expected a number");
        return false;
    }
    out = stored.get<double>();
    return true;
}

void JsonFieldReader::Value(const char* name, bool& v) {
    std::string path;
    const Json* stored = Take(name, path);
    if (!stored) return;
    if (stored->is_boolean()) v = stored->get<bool>();
    else Problem(path, "expected true or false");
}

void JsonFieldReader::Value(const char* name, int& v) {
    std::string path;
    const Json* stored = Take(name, path);
    long long x;
    if (stored && Integer(*stored, path, INT_MIN, INT_MAX, x)) v = static_cast<int>(x);
}

void JsonFieldReader::Value(const char* name, long long& v) {
    std::string path;
    const Json* stored = Take(name, path);
    long long x;
    if (stored && Integer(*stored, path, LLONG_MIN, LLONG_MAX, x)) v = x;
}

void JsonFieldReader::Value(const char* name, float& v) {
    std::string path;
    const Json* stored = Take(name, path);
    double x;
    // Integers are accepted as numbers too. With the limit below, 3.4028235e38 is read as FLT_MAX
    // and 3.5e38 is refused.
    if (!stored || !Number(*stored, path, x)) return;
    // Past FLT_MAX plus half its last step the value no longer rounds to a float.
    if (std::fabs(x) >= static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103)) Problem(path, fmt::format("number {} is out of range", stored->dump()));
    else v = static_cast<float>(x);
}

void JsonFieldReader::Value(const char* name, double& v) {
    std::string path;
    const Json* stored = Take(name, path);
    double x;
    if (stored && Number(*stored, path, x)) v = x;
}

void JsonFieldReader::Value(const char* name, std::string& v) {
    std::string path;
    const Json* stored = Take(name, path);
    if (!stored) return;
    if (stored->is_string()) v = stored->get<std::string>();
    else Problem(path, "expected a text");
}

void JsonFieldReader::Record(const char* name, RecordSlot& record) {
    std::string path;
    const Json* stored = Take(name, path);
    if (!stored) return;
    if (!stored->is_object()) {
        Problem(path, "expected an object");
        return;
    }
    ReadObject(*stored, record, std::move(path));
}

void JsonFieldReader::Reference(const char* name, RefSlot& ref) {
    std::string path;
    const Json* stored = Take(name, path);
    if (!stored) return;
    // The decoder sets ref itself and returns what was wrong, or an empty text when nothing was.
    std::string wrong = decoder_(*stored, ref);
    if (!wrong.empty()) Problem(path, std::move(wrong));
}

void JsonFieldReader::List(const char* name, ListSlot& list) {
    std::string path;
    const Json* stored = Take(name, path);
    if (!stored) return;
    if (!stored->is_array()) {
        Problem(path, "expected a list");
        return;
    }
    std::size_t count = stored->size();
    // A fixed-size field takes what fits: five stored elements for a field of three fill three,
    // and two leave the third as it was. Only strict mode reports the difference.
    if (list.FixedSize()) {
        if (strict_ && count != list.Size())
            Problem(path, fmt::format("has {} elements, the field holds {}", count, list.Size()));
        count = std::min(count, list.Size());
    } else {
        // Sized before the loop so that each element exists when it is visited.
        list.Reset(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Set anew for each element, since Take clears element_ and a nested list overwrites
        // elementPath_. The local path is unaffected, so nested elements read like "grid[1][0]".
        element_ = &(*stored)[i];
        elementPath_ = fmt::format("{}[{}]", path, i);
        list.VisitElement(*this, i);
        // Drops an element the visit did not take, so no later unnamed request can receive it.
        element_ = nullptr;
    }
}

}  // namespace eng
