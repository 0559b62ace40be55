/*
 * Moves the settings between the asset and a plain PexilConfig, and empties them, by expanding one
 * shared field list with a small macro per field kind, so a field added to that list reaches all
 * three methods.
 */
#include "monetization/sdk/PexilConfigObject.h"

PexilConfig PexilConfigObject::ToPexilConfig() const {
    PexilConfig config;
#define PEXIL_CONFIG_COPY(name) config.name = _##name;
    PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_COPY, PEXIL_CONFIG_COPY)
#undef PEXIL_CONFIG_COPY
    return config;
}

void PexilConfigObject::FromPexilConfig(const PexilConfig& config) {
#define PEXIL_CONFIG_STRING(name) _##name = config.name;
// An optional switch without a value has to land in a plain bool, so it becomes false here.
#define PEXIL_CONFIG_BOOL(name) _##name = config.name.value_or(false);
    PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_STRING, PEXIL_CONFIG_BOOL)
#undef PEXIL_CONFIG_STRING
#undef PEXIL_CONFIG_BOOL
}

void PexilConfigObject::Clear() {
#define PEXIL_CONFIG_STRING(name) _##name.clear();
#define PEXIL_CONFIG_BOOL(name) _##name = false;
    PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_STRING, PEXIL_CONFIG_BOOL)
#undef PEXIL_CONFIG_STRING
#undef PEXIL_CONFIG_BOOL
}
