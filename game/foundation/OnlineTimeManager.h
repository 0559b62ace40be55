#pragma once
// The network clock. For now "now" is the device's UTC time; the time-service request and its offset are
// completed by the network clock's own work, which keeps this interface.
#include <optional>

#include "DateTime.h"
#include "Singleton.h"

class OnlineTimeManager : public Singleton<OnlineTimeManager> {
public:
    /// Network-adjusted UTC now (until a server time arrives: the device's UTC time).
    static DateTime InterpolatedUtcNow();

    /// The device's UTC time, or the fixed time set for tests.
    static DateTime DeviceUtcNow();
    /// Test hook: fixes the device clock at `now` (nullopt: the real clock again).
    static void SetDeviceUtcNowForTests(std::optional<DateTime> now);
};
