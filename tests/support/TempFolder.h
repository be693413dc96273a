// TempFolder: a fresh folder under the system's temporary folder for one test, removed with
// everything in it when the object goes, or kept (its path printed) when the test failed
// and the folder holds what tells why.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
public:
    enum class Keep {
        Never,
        AfterAFailure,  // logs, records and data of a failed run stay for a look
    };

    explicit TempFolder(Keep keep = Keep::Never);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;  // absolute, created by mkdtemp; empty when that failed
    Keep keep_;
};

}  // namespace testsupport
