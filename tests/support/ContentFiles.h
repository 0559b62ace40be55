#pragma once
// Helpers for tests of the shipped content files and their validation messages.
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"

namespace testsupport {

/// The shipped content file, parsed; a failed load is reported as a test failure.
engine::OrderedJson ShippedContent(const std::string& relativePath);
/// Whether any validation message contains `part`.
bool AnyErrorContains(const std::vector<std::string>& errors, const std::string& part);
/// Every validation message, one per line, for failure messages and searches.
std::string JoinedErrors(const std::vector<std::string>& errors);

} // namespace testsupport
