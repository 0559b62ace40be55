/*
 * Turns a relative content name into parsed JSON. The name is checked as text, joined to the
 * current content folder, then read whole and parsed; a step that fails fills in the error text
 * and enters the name in a shared list of problem files. One mutex guards both the folder override
 * and that list. It is not held while a file is read, and LoadJson must not take it itself,
 * because Directory and NoteProblem lock it.
 */
#include "engine/content/ContentLoader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/platform/Application.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::mutex gMutex;
std::string gDirectory; // empty: the default
std::vector<std::string> gProblems;

// Content names are plain relative paths inside the folder: no root, no "..", no NUL. Checked on the text
// itself, before the file system is asked anything.
bool IsInsideContent(const std::string& path) {
    // A std::string can hold a NUL in the middle, but system calls stop at it, so the name checked
    // and the name opened would differ.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_path()) return false;
    // Whole parts are compared, so "a..b.json" passes while "maps/../x.json" is refused, even
    // though it would resolve inside the folder.
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

} // namespace

void ContentLoader::SetDirectory(const std::string& path) {
    std::lock_guard lock(gMutex);
    gDirectory = path;
}

std::string ContentLoader::Directory() {
    {
        // The inner block releases the lock before the slower lookups below.
        std::lock_guard lock(gMutex);
        if (!gDirectory.empty()) return gDirectory;
    }
    if (const char* fromEnvironment = std::getenv("STRANDED_CONTENT_DIR");
        fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return fromEnvironment;
    }
    // Found from where the game is, so that an installed copy runs from anywhere and never reads a source tree.
    const std::string executableDirectory = Application::ExecutableDirectory();
    // Without an executable directory the path stays relative, so it depends on the working
    // directory.
    if (executableDirectory.empty()) return InstalledRelativePath;
    return (fs::path(executableDirectory) / InstalledRelativePath).lexically_normal().string();
}

ContentResult ContentLoader::LoadJson(const std::string& relativePath) {
    ContentResult result;
    if (!IsInsideContent(relativePath)) {
        result.error = "\"" + relativePath + "\": refused, content paths must be relative and stay inside the content directory";
        NoteProblem(relativePath);
        return result;
    }
    fs::path fullPath = fs::path(Directory()) / relativePath;
    std::error_code ec;
    if (!fs::is_regular_file(fullPath, ec)) {
        result.error = relativePath + ": no such content file (" + fullPath.string() + ")";
        NoteProblem(relativePath);
        return result;
    }
    std::ifstream file(fullPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file and stops here; an
    // empty file goes on to the parser.
    if (!file.good() && !file.eof()) {
        result.error = relativePath + ": cannot read " + fullPath.string() + ": " + std::strerror(errno);
        NoteProblem(relativePath);
        return result;
    }
    std::string parseError;
    if (!JsonSerializer::Parse(text, result.value, &parseError)) {
        result.error = relativePath + ": " + parseError;
        // Drops whatever the parser may have left, so a failed result carries null.
        result.value = nullptr;
        NoteProblem(relativePath);
        return result;
    }
    result.ok = true;
    return result;
}

void ContentLoader::NoteProblem(const std::string& relativePath) {
    std::lock_guard lock(gMutex);
    // Keeps one entry per name, in the order the names were first noted.
    for (const std::string& known : gProblems)
        if (known == relativePath) return;
    gProblems.push_back(relativePath);
}

std::vector<std::string> ContentLoader::Problems() {
    std::lock_guard lock(gMutex);
    return gProblems;
}

void ContentLoader::ClearProblems() {
    std::lock_guard lock(gMutex);
    gProblems.clear();
}

} // namespace engine
