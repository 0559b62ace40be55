#pragma once
// Loads the game's data files: JSON under the content directory.
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"

namespace engine {

struct ContentResult {
    bool ok = false;
    OrderedJson value;  ///< the parsed file when ok
    std::string error;  ///< names the file, and the line and column of a syntax error
};

class ContentLoader {
public:
    /// Uses `path` as the content directory from now on; the empty path returns to the default.
    static void SetDirectory(const std::string& path);
    /// The content directory: the one set, else the environment variable STRANDED_CONTENT_DIR, else
    /// InstalledRelativePath beside the running executable (bin/../share/stranded-squad/content once
    /// installed; the build tree has the same layout). Every content reader goes through it.
    static std::string Directory();
    /// Where the content lies relative to the executable's folder.
    static constexpr const char* InstalledRelativePath = "../share/stranded-squad/content";

    /// Reads and parses `relativePath` inside the content directory. Paths that are empty, absolute or
    /// contain a ".." part are refused, so a name taken from data can never reach outside the folder.
    static ContentResult LoadJson(const std::string& relativePath);

    /// Notes that `relativePath` could not be used (missing, malformed or failing its checks), so that the
    /// game can say it runs on broken content and keep what depends on it. LoadJson notes its own failures;
    /// loaders note files whose data failed their checks.
    static void NoteProblem(const std::string& relativePath);
    /// The files noted since the last ClearProblems, each once, in the order noted.
    static std::vector<std::string> Problems();
    /// Forgets the noted files (done when a scene is about to load its content again).
    static void ClearProblems();
};

} // namespace engine
