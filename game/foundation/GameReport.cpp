/*
 * Collects named callbacks and runs them only when a report is built, so each result describes the
 * game at the moment of the call. Sections sit in a vector in the order they were first added, and
 * the fixed fields are written before them. Writing to a file builds a fresh report and dumps it.
 */
#include "GameReport.h"

#include <fstream>

#include "PersistentDataManager.h"
#include "SaveManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/json/JsonSerializer.h"

GameReport& GameReport::Current() { return engine::Runtime::Current().GetSystem<GameReport>(); }

void GameReport::AddSection(const std::string& name, Section section) {
    // Replacing in place keeps the section's position, so registering a name again doesn't reorder
    // the report.
    for (auto& [existing, current] : _sections) {
        if (existing == name) {
            current = std::move(section);
            return;
        }
    }
    _sections.emplace_back(name, std::move(section));
}

void GameReport::RemoveSection(const std::string& name) {
    std::erase_if(_sections, [&name](const auto& entry) { return entry.first == name; });
}

engine::OrderedJson GameReport::Build() const {
    engine::OrderedJson report = engine::OrderedJson::object();
    report["frames"] = engine::Time::FrameCount();
    SaveManager* save = SaveManager::Instance();
    report["playedTime"] = engine::JsonSerializer::ToJsonValue(save ? save->state.playedTime : 0.0f);
    report["firstLogInSession"] = save ? save->FirstLogInSession() : false;
    report["saveLoaded"] = save ? save->LoadedFromStore() : false;
    engine::OrderedJson dataSets = engine::OrderedJson::object();
    if (PersistentDataManager* data = engine::FindObjectOfType<PersistentDataManager>(true)) {
        // Roots that no longer exist are skipped. Two roots with the same key share one entry, and
        // the later one's ids win.
        for (const auto& handle : data->persistentDataControllers)
            if (PersistentDataBehaviourRoot* root = handle.Get()) dataSets[root->dataSetUniqueKey] = root->AdapterIds();
    }
    report["dataSets"] = std::move(dataSets);
    // An empty callback gives a default JSON value. A callback must not add or remove sections,
    // because this loop is still walking the vector.
    for (const auto& [name, section] : _sections) report[name] = section ? section() : engine::OrderedJson();
    return report;
}

bool GameReport::WriteToFile(const std::string& path, std::string& error) const {
    // Opening empties an existing file at once, before the report is built.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open '" + path + "' for writing";
        return false;
    }
    out << engine::JsonSerializer::Dump(Build(), true) << "\n";
    if (!out) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}
