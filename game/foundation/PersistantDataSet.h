#pragma once
// The live adapters of one data set, by id, in the order they were added. Never saved.
#include <cstdint>

#include "PersistentDataBehaviourAbstract.h"
#include "SerializedDictionary.h"
#include "engine/core/Handle.h"

class PersistantDataSet : public SerializedDictionary<std::int32_t, engine::Handle<PersistentDataBehaviourAbstract>> {};
