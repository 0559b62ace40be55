#pragma once
// Saves the step a menu's guide has reached. A guide interrupted inside a run of non-saveable steps resumes
// at the last saveable step before it.
#include <string>

#include "meta/MenuOnBoarding.h"
#include "foundation/PersistentDataBehaviour.h"
#include "meta/save/PDMenuOnBoarding.h"

class MenuOnBoardingPDB : public PersistentDataBehaviour<PDMenuOnBoarding, MenuOnBoarding> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDMenuOnBoarding& record) override;
    void SetDefault() override;
};
