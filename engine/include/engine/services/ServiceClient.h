#pragma once
// Base of every outside-service client. A real client is driven by its own library; the local stand-ins are
// advanced by the services facility once per frame with the real frame time.
namespace engine::services {

class ServiceClient {
public:
    virtual ~ServiceClient() = default;
    virtual void Update(float /*unscaledDeltaTime*/) {}
};

} // namespace engine::services
