#pragma once
// The SDK's content: content/config/sdk.json holds the configuration asset (its keys and tokens empty), the
// remote-config defaults, the consent catalogue, the start-up time-outs and which client serves each outside
// service, with the local stand-ins' settings. Keys and tokens come from an optional local file outside the
// repository: the path in STRANDED_SDK_KEYS, else $XDG_CONFIG_HOME/stranded-squad/sdk-keys.json (else
// ~/.config/...), a JSON object of configuration keys. Their values are never logged.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "engine/services/ServicesOptions.h"
#include "monetization/sdk/PexilConfigObject.h"

class PexilSdkContent {
public:
    static constexpr const char* FileName = "config/sdk.json";
    static constexpr const char* KeysVariable = "STRANDED_SDK_KEYS";

    std::shared_ptr<PexilConfigObject> config = std::make_shared<PexilConfigObject>();
    engine::services::ServicesOptions services;
    /// [Units: s, real time] how long the start-up waits for the consent answer (a person reads the dialog).
    float privacyTimeoutSeconds = 120.0f;
    /// [Units: s, real time] how long it waits for any other module.
    float phaseTimeoutSeconds = 10.0f;

    /// The shipped file and the local keys file; problems are logged and leave the defaults. `windowed` picks
    /// the consent stand-in's window answer (usually the dialog) over its headless one.
    static PexilSdkContent Load(bool windowed);
    /// Reads a parsed sdk.json; false with `errors` (naming file and field) when something is wrong, in which
    /// case `out` keeps what could be read.
    static bool FromJson(const engine::OrderedJson& file, const std::string& fileName, bool windowed,
                         PexilSdkContent& out, std::vector<std::string>& errors);
    /// Fills configuration keys from a parsed keys file; unknown keys and wrong types are errors naming the key,
    /// never the value.
    static bool ApplyKeys(const engine::OrderedJson& keys, const std::string& fileName, PexilConfigObject& config,
                          std::vector<std::string>& errors);
    /// Where the local keys file is looked for.
    static std::string KeysFilePath();
};
