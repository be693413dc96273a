// TempFolder: a private temporary folder (see the header).
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace testsupport {

TempFolder::TempFolder(Keep keep) : keep_(keep) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ho-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so pattern then holds the real path.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    if (keep_ == Keep::AfterAFailure && ::testing::Test::HasFailure()) {
        std::cerr << "kept for a look: " << path_ << "\n";
        return;
    }
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // process from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
