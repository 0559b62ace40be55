#pragma once
// A service module whose start runs over several frames.
#include "engine/core/Routine.h"
#include "monetization/sdk/PexilModuleInit.h"

class IPexilThirdPartySdkAsyncInitialization {
public:
    virtual ~IPexilThirdPartySdkAsyncInitialization() = default;
    virtual engine::Routine InitializeAsync(PexilModuleInit init) = 0;
};
