/*
 * Loads an animation controller from a JSON file in the content folder and answers lookups by name
 * hash on the result. Load checks the path, reads the whole file and passes the text to Parse,
 * which hands it on to AnimatorControllerLoader. Errors from any of these steps end up in one
 * list, which is logged line by line. The lookups return indexes, with -1 for no match.
 */
#include "engine/animation/AnimatorController.h"

#include <fstream>
#include <sstream>

#include "animation/AnimatorControllerLoader.h"
#include "engine/content/ContentLoader.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Content paths come from content and code, never from players, but a path that climbs out of the
// content folder is refused all the same.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // The `<=` lets a trailing slash produce one last, empty part: "a/" gives "a", then "" at
    // start 2, and is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

} // namespace

AnimatorController::LoadResult AnimatorController::Load(const std::string& relativePath) {
    LoadResult result;
    const std::string source = "content/" + relativePath;
    if (!IsSafeRelativePath(relativePath)) {
        result.errors.push_back(source + ": (file): not a path inside the content folder");
    } else {
        std::ifstream in(ContentLoader::Directory() + "/" + relativePath, std::ios::binary);
        if (!in) {
            result.errors.push_back(source + ": (file): cannot be read");
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            result = Parse(text.str(), source);
        }
    }
    for (const std::string& e : result.errors) Log::Error("Animation controller: " + e);
    // Noted once per failed load, however many errors were logged above.
    if (!result.errors.empty()) ContentLoader::NoteProblem(relativePath);
    return result;
}

AnimatorController::LoadResult AnimatorController::Parse(std::string_view jsonText, const std::string& sourceName) {
    return AnimatorControllerLoader::Parse(jsonText, sourceName);
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < _parameterHashes.size(); ++i)
        if (_parameterHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    // A layer out of range gives the same -1 as an unknown state, so callers cannot tell the two
    // apart.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
    const auto& states = _layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

} // namespace engine
