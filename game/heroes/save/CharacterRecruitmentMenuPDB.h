#pragma once
// Saves the pub's cards, bonus and redeal countdown; the countdown runs on by the time spent away.
#include <string>

#include "heroes/CharacterRecruitmentMenu.h"
#include "foundation/PersistentDataBehaviour.h"
#include "heroes/save/PDCharacterRecruitment.h"

class CharacterRecruitmentMenuPDB : public PersistentDataBehaviour<PDCharacterRecruitment, CharacterRecruitmentMenu> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDCharacterRecruitment& record) override;
    void SetDefault() override;
};
