// AssetRef: a reference to a piece of content (sprite, sound, template...) by its path
// relative to the content folder. Stored fields keep it as that plain string; loading the
// asset is up to whoever reads the field.
#pragma once

#include <string>
#include <utility>

namespace eng {

struct AssetRef {
    std::string path;  // content-relative, '/' separated; empty means none

    AssetRef() = default;
    AssetRef(std::string p) : path(std::move(p)) {}  // NOLINT: implicit, reads like a path
    AssetRef(const char* p) : path(p ? p : "") {}    // NOLINT: implicit, reads like a path

    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef& o) const { return path == o.path; }
    bool operator!=(const AssetRef& o) const { return path != o.path; }
};

}  // namespace eng
