#pragma once
// Saves the hero roster, the party and its leader, the training levels and the first-run flags.
#include <string>

#include "heroes/CharactersManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "heroes/save/PDCharactersManager.h"

class CharactersManagerPDB : public PersistentDataBehaviour<PDCharactersManager, CharactersManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDCharactersManager& record) override;
    void SetDefault() override;
};
