#pragma once
// The guided steps of one menu. Only what its save adapter uses is declared here; the guided steps' own work
// completes it.
#include <vector>

#include "engine/core/Component.h"

class MenuOnBoarding : public engine::Component {
public:
    struct StepData {
        /// A save taken while this step is current stores an earlier step.
        bool isNonSaveableStep = false;
    };

    /// The index of the next step to run.
    int currentStep = 0;
    std::vector<StepData> steps;

    bool IsCompleted() const { return currentStep >= static_cast<int>(steps.size()); }

    virtual void OnStartStep(int index) = 0;
    virtual void OnCompleted() = 0;
};
