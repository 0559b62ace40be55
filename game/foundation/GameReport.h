#pragma once
// A JSON summary of the game's state for tests and tools (written by the app's --report option at exit).
// The foundation fills the top-level fields; each subsystem adds a named section of its own:
//     GameReport::Current().AddSection("wallet", [] { return ...; });
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/json/JsonRecord.h"

class GameReport : public engine::EngineSystem {
public:
    using Section = std::function<engine::OrderedJson()>;

    /// The current runtime's report (created on first use).
    static GameReport& Current();

    /// Adds a section under `name`, or replaces the one of that name.
    void AddSection(const std::string& name, Section section);
    void RemoveSection(const std::string& name);

    /// {"frames", "playedTime", "firstLogInSession", "saveLoaded", "dataSets": {key: [adapter ids]}, then
    /// every section in the order it was added}.
    engine::OrderedJson Build() const;
    /// Writes Build() as pretty JSON. False with `error` set when the file cannot be written.
    bool WriteToFile(const std::string& path, std::string& error) const;

private:
    std::vector<std::pair<std::string, Section>> _sections;
};
