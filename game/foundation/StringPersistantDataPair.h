#pragma once
// Every data set of the save: data-set key to that set's saved form. The type of
// SaveState::inGamePersistantData.
#include <string>

#include "SerializedDictionary.h"
#include "SerializedDictionaryIdString.h"

class StringPersistantDataPair : public SerializedDictionary<std::string, SerializedDictionaryIdString> {};
