// TempFolder: a fresh folder under the system's temporary folder for one test, removed with
// everything in it when the object goes.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;  // absolute, created by mkdtemp; empty when that failed
};

}  // namespace testsupport
