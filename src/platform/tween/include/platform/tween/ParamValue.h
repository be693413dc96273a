// ParamValue: one value of a parameter-table tween's table (see Params): a flag, a number,
// a text (ease and loop names), a vector, an ease or loop value, or a call. Numbers are kept
// as float whatever their C++ type, so "time", 1 and "time", 1.0 mean the same.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"

namespace eng {

// How a parameter-table tween repeats: once, restarting from the start, or back and forth.
enum class LoopType { None, Loop, PingPong };

class ParamValue {
public:
    using Call = std::function<void()>;
    using Storage = std::variant<bool, float, std::string, Vector3, Ease, LoopType, Call>;

    ParamValue(bool v) : value_(v) {}  // NOLINT: implicit, table entries read like literals
    ParamValue(int v) : value_(static_cast<float>(v)) {}  // NOLINT
    ParamValue(float v) : value_(v) {}  // NOLINT
    ParamValue(double v) : value_(static_cast<float>(v)) {}  // NOLINT
    ParamValue(const char* v) : value_(std::string(v)) {}  // NOLINT
    ParamValue(std::string v) : value_(std::move(v)) {}  // NOLINT
    ParamValue(const Vector3& v) : value_(v) {}  // NOLINT
    ParamValue(Ease v) : value_(v) {}  // NOLINT
    ParamValue(LoopType v) : value_(v) {}  // NOLINT
    // Any callable; an exact match, so a captureless lambda is a call and never a flag.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<void, F&> &&
                                                !std::is_same_v<std::decay_t<F>, ParamValue>>>
    ParamValue(F&& fn) : value_(Call(std::forward<F>(fn))) {}  // NOLINT

    template <class T>
    const T* Get() const { return std::get_if<T>(&value_); }
    const Storage& storage() const { return value_; }
    // "flag", "number", "text", "vector", "ease", "loop type", "call": for messages.
    const char* KindName() const {
        static const char* names[] = {"flag", "number", "text", "vector", "ease", "loop type", "call"};
        return names[value_.index()];
    }

private:
    Storage value_;  // the value
};

}  // namespace eng
