#pragma once
// A service module of the SDK: its service's template id in the consent catalogue and its start.
#include <string>

#include "monetization/sdk/PexilModuleInit.h"

class IPexilThirdPartySdk {
public:
    virtual ~IPexilThirdPartySdk() = default;
    virtual std::string DpsTemplateIdOrName() const = 0;
    virtual void Initialize(const PexilModuleInit& init) = 0;
};
