/*
 * Creates a uniquely named directory and deletes it with the object.
 */
#include "support/TempDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempDataDir::TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stranded-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temp directory");
    _path = pattern;
}

TempDataDir::~TempDataDir() {
    // Taking an error code keeps remove_all from throwing file system errors out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace testsupport
