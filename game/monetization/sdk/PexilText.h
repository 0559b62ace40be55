#pragma once
// How the SDK writes values into its log lines: switches as True or False, numbers in their shortest form,
// NaN as NaN. Player ids are never written: Redacted says only whether one is there.
#include <string>

class PexilText {
public:
    static const char* Bool(bool value) { return value ? "True" : "False"; }
    static std::string Float(double value);
    /// "<none>" for an empty id, else "<set>".
    static const char* Redacted(const std::string& id) { return id.empty() ? "<none>" : "<set>"; }
};
