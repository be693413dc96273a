// Fuzz target: the timed input script of headless runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend/headless/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::InputScript script;
    std::string error;
    script.Parse(std::string(reinterpret_cast<const char*>(data), size), error, "fuzz");
    return 0;
}
