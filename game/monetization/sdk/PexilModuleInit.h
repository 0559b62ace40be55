#pragma once
// What the SDK core hands every service module when it starts it: the consent module's answers, read at the
// moment of each call, and the core's scene transform.
#include <functional>
#include <string>

namespace engine {
class Transform;
}

struct PexilModuleInit {
    std::function<std::string()> getUserId;
    std::function<bool(const std::string&)> getConsentByTemplateIdOrName;
    std::function<bool()> getCcpaFlag;
    std::function<bool()> getCoppaFlag;
    std::function<bool()> getAttFlag;
    engine::Transform* coreTransform = nullptr;
};
