/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction,
 * while Write, Read and File take names relative to it.
 */
#pragma once
// A fresh directory under the system's temp folder, removed with everything in it at the end of the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace enginetest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stranded-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real name only once it succeeds;
        // otherwise _path stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(_path) / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        // A name may contain folders: "anim/a.json" needs anim created first, since ofstream makes
        // no directories.
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
};

} // namespace enginetest
