#pragma once
// Loads the game's data files: JSON under the content directory.
#include <string>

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
    /// The content directory: the one set, else the environment variable STRANDED_CONTENT_DIR, else the
    /// folder the build was configured with.
    static std::string Directory();

    /// Reads and parses `relativePath` inside the content directory. Paths that are empty, absolute or
    /// contain a ".." part are refused, so a name taken from data can never reach outside the folder.
    static ContentResult LoadJson(const std::string& relativePath);
};

} // namespace engine
