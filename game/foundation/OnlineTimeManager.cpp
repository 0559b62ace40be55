/*
 * Both clock functions read one source, the device's UTC time, unless a test has fixed it in
 * g_fixedDeviceNow.
 */
#include "OnlineTimeManager.h"

namespace {
std::optional<DateTime> g_fixedDeviceNow;
}

DateTime OnlineTimeManager::InterpolatedUtcNow() { return DeviceUtcNow(); }

DateTime OnlineTimeManager::DeviceUtcNow() { return g_fixedDeviceNow ? *g_fixedDeviceNow : DateTime::DeviceUtcNow(); }

void OnlineTimeManager::SetDeviceUtcNowForTests(std::optional<DateTime> now) { g_fixedDeviceNow = now; }
