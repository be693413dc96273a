// Params: the name-value table a parameter-table tween is started with, built from
// alternating names and values:  Params::Hash("x", 2, "time", 1.5f, "easetype", "easeOutBack").
// Names are matched without regard to case ("loopType" is "looptype"); a later entry of the
// same name replaces the earlier one. Key order is kept for diagnostics.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/tween/ParamValue.h"

namespace eng {

class Params {
public:
    Params() = default;

    template <class... Args>
    static Params Hash(Args&&... args) {
        static_assert(sizeof...(Args) % 2 == 0, "Params::Hash takes alternating names and values");
        Params p;
        p.AddPairs(std::forward<Args>(args)...);
        return p;
    }

    void Set(const std::string& name, ParamValue value);
    const ParamValue* Find(const std::string& name) const;  // case-insensitive; nullptr when absent
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<std::pair<std::string, ParamValue>>& entries() const { return entries_; }

    static std::string Fold(const std::string& name);  // lower-case form used for matching

private:
    void AddPairs() {}
    template <class N, class V, class... Rest>
    void AddPairs(N&& name, V&& value, Rest&&... rest) {
        Set(std::string(std::forward<N>(name)), ParamValue(std::forward<V>(value)));
        AddPairs(std::forward<Rest>(rest)...);
    }

    std::vector<std::pair<std::string, ParamValue>> entries_;  // (folded name, value), first-set order
};

}  // namespace eng
