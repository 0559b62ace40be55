/*
 * Saves and restores the step of a menu's guide, moving back over steps that must not be resumed
 * from.
 */
#include "meta/save/MenuOnBoardingPDB.h"

#include "foundation/save/SavedValueCheck.h"

std::string MenuOnBoardingPDB::SaveAndGetSerializedData() {
    PDMenuOnBoarding record;
    if (MenuOnBoarding* guide = component.Get()) {
        int step = guide->currentStep;
        // With steps 4 and 5 non-saveable, a guide at step 5 is saved as 3. Step 0 ends the walk
        // whatever its flag, and a completed guide keeps its number.
        if (step > 0 && !guide->IsCompleted()) {
            while (step >= 1 && guide->steps[static_cast<std::size_t>(step)].isNonSaveableStep) --step;
        }
        record.currentStep = step;
    }
    return ToSerializedData(record);
}

void MenuOnBoardingPDB::LoadFromData(PDMenuOnBoarding& record) {
    MenuOnBoarding* guide = component.Get();
    if (guide == nullptr) return;
    SavedValueCheck check("Save record of " + Describe());
    // The upper bound is the number of steps, one past the last index, so a guide that has run
    // through all its steps still loads.
    check.InRange(record.currentStep, 0, static_cast<std::int32_t>(guide->steps.size()), "currentStep");
    guide->currentStep = record.currentStep;
}

void MenuOnBoardingPDB::SetDefault() {
    if (MenuOnBoarding* guide = component.Get()) guide->currentStep = 0;
}
