#pragma once
// One data set: the adapters on this object and below it, saved together under dataSetUniqueKey.
#include <cstdint>
#include <string>
#include <vector>

#include "PersistantDataSet.h"
#include "SerializedDictionaryIdString.h"
#include "engine/core/Component.h"

class PersistentDataBehaviourRoot : public engine::Component {
public:
    /// Editor setting: non-empty and unique among the scene's data sets (part of the save format).
    std::string dataSetUniqueKey;
    /// The adapters by id, built by Initialize.
    PersistantDataSet dataSet;

    /// Collects every adapter on this object and below it (inactive ones included, parents before children)
    /// and initialises each. An adapter whose id is taken already is left out with an error line.
    void Initialize();
    /// Gives every adapter its stored record, or its defaults when the set holds none for its id (or the
    /// stored text cannot be read).
    void Load(const SerializedDictionaryIdString& savedDataSet);
    void SetDefaults();
    /// The saved form of the set: exactly the ids of its current adapters.
    SerializedDictionaryIdString Save();
    /// The editor's check of a key: false when more than one data set of the scene (inactive ones included)
    /// has it, otherwise whether it is non-empty.
    bool CheckIfKeySet(const std::string& key) const;

    /// The adapter ids in set order.
    std::vector<std::int32_t> AdapterIds() const;

    /// Keep stored records whose id no adapter of the set has (set when content errors left owners unbuilt, so
    /// that a missing adapter cannot mean a removed one). Otherwise such records go at the next save.
    bool keepUnclaimedRecords = false;
    /// The stored texts that the next save writes back unchanged, by id: the records of adapters that pass
    /// through (see PersistentDataBehaviourAbstract::PassesThrough) and the kept unclaimed ones.
    const SerializedDictionaryIdString& PassedThrough() const { return _passedThrough; }

    /// A stored record text without the runs of backslashes at its start and end.
    static std::string TrimBackslashes(const std::string& text);

private:
    SerializedDictionaryIdString _passedThrough;
};
