#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"

/// Loading of one content file through a reader that checks it: a missing file, bad JSON or any data
/// error is logged line by line, ends with "<file>: <what> not loaded", and leaves `out` untouched.
class ContentFile {
public:
    /// `read(json, fileName, out, errors)` returns true when the data had no error.
    template <class Out, class Read>
    static bool Load(const std::string& relativePath, const char* what, Out& out, Read&& read) {
        engine::ContentResult file = engine::ContentLoader::LoadJson(relativePath);
        std::vector<std::string> errors;
        Out loaded;
        if (!file.ok) {
            errors.push_back(file.error);
        } else if (read(file.value, relativePath, loaded, errors)) {
            out = std::move(loaded);
            return true;
        }
        for (const std::string& line : errors) engine::Log::Error(line);
        engine::Log::Error(relativePath + ": " + what + " not loaded");
        engine::ContentLoader::NoteProblem(relativePath);
        return false;
    }

    /// The end of a reader: unknown top-level fields are errors; with none at all `result` becomes `out`,
    /// else the errors are handed on and `out` stays untouched.
    template <class Out>
    static bool Finish(engine::ContentReader& root, Out& result, Out& out, std::vector<std::string>& errors) {
        root.RejectUnknownFields();
        if (!root.Ok()) {
            errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
            return false;
        }
        out = std::move(result);
        return true;
    }
};
