#pragma once
// A fresh, empty directory under the system's temp folder, removed with everything in it on destruction.
#include <string>

namespace testsupport {

class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& Path() const { return _path; }
    /// Path of a file inside the directory.
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

} // namespace testsupport
