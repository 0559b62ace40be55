#pragma once
// The saved form of one data set: adapter id to the adapter's record text (compact JSON).
#include <cstdint>
#include <string>

#include "SerializedDictionary.h"

class SerializedDictionaryIdString : public SerializedDictionary<std::int32_t, std::string> {};
