// DecodeAhead: one decode per picture, run by the read-ahead pool (AheadWork), kept by file path
// until a load takes it.
#include "platform/render/DecodeAhead.h"

#include <optional>
#include <utility>

#include "platform/core/AheadWork.h"

namespace eng {

namespace {

struct Result {
    DecodedImage image;
    bool ok = false;
    std::string error;
};

AheadWork<Result> decodes;  // by path

}  // namespace

void DecodeAhead::Start(const std::string& path) {
#ifndef __EMSCRIPTEN__
    decodes.Start(path, [path] {
        Result r;
        r.ok = ImageFile::DecodeFile(path, r.image, r.error);
        return r;
    });
#else
    (void)path;
#endif
}

bool DecodeAhead::Take(const std::string& path, DecodedImage& out, bool& ok, std::string& error) {
    std::optional<Result> r = decodes.Take(path);
    if (!r) return false;
    out = std::move(r->image);
    ok = r->ok;
    error = std::move(r->error);
    return true;
}

std::vector<std::string> DecodeAhead::Done() { return decodes.Done(); }

void DecodeAhead::SceneChanged() { decodes.SceneChanged(); }

void DecodeAhead::DropAll() { decodes.DropAll(); }

int DecodeAhead::pending() { return decodes.pending(); }

}  // namespace eng
