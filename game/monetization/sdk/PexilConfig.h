#pragma once
// The SDK's settings as a plain record, for copying them into and out of the configuration asset.
#include <optional>
#include <string>

#include "monetization/sdk/PexilConfigFields.h"

class PexilConfig {
public:
#define PEXIL_CONFIG_STRING(name) std::string name;
#define PEXIL_CONFIG_BOOL(name) std::optional<bool> name;
    PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_STRING, PEXIL_CONFIG_BOOL)
#undef PEXIL_CONFIG_STRING
#undef PEXIL_CONFIG_BOOL
};
