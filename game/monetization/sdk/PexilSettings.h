#pragma once
// A second settings asset of the SDK: an SDK key that nothing reads. Like every key it ships empty.
#include <string>

class PexilSettings {
public:
    std::string SdkKey;
};
