/*
 * Stores table entries under lower-cased names and looks them up by linear search, folding the
 * name on every call.
 */
#include "platform/tween/Params.h"

#include <cctype>

namespace eng {

std::string Params::Fold(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// Replacing keeps the entry's original position. Adding may move the storage, so pointers from an
// earlier Find must not be kept.
void Params::Set(const std::string& name, ParamValue value) {
    std::string key = Fold(name);
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(value));
}

const ParamValue* Params::Find(const std::string& name) const {
    std::string key = Fold(name);
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

}  // namespace eng
