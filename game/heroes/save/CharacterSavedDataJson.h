#pragma once
// The save format's form of a hero's saved progress.
#include "engine/json/JsonRecord.h"
#include "heroes/CharacterSavedData.h"

ENGINE_JSON_RECORD(CharacterSavedData, ownedLevel, ownedCharacterCurrency)
