/*
 * Loads content through the engine's loader for tests, and searches or joins lists of validation
 * messages.
 */
#include "support/ContentFiles.h"

#include <gtest/gtest.h>

namespace testsupport {

engine::OrderedJson ShippedContent(const std::string& relativePath) {
    engine::ContentResult file = engine::ContentLoader::LoadJson(relativePath);
    // A non-fatal expectation: after a failed load the caller still gets file.value and runs on.
    EXPECT_TRUE(file.ok) << file.error;
    return file.value;
}

bool AnyErrorContains(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors) {
        if (e.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string JoinedErrors(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    return all;
}

} // namespace testsupport
