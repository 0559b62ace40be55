#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

class Vector3Extensions {
public:
    static constexpr engine::Vector2 XZToVector2(engine::Vector3 v) { return {v.x, v.z}; }
    static constexpr engine::Vector3 ChangeX(engine::Vector3 v, float value) { return {value, v.y, v.z}; }
    static constexpr engine::Vector3 ChangeY(engine::Vector3 v, float value) { return {v.x, value, v.z}; }
    static constexpr engine::Vector3 ChangeZ(engine::Vector3 v, float value) { return {v.x, v.y, value}; }
    static constexpr engine::Vector3 AddX(engine::Vector3 v, float value) { return {v.x + value, v.y, v.z}; }
    static constexpr engine::Vector3 AddY(engine::Vector3 v, float value) { return {v.x, v.y + value, v.z}; }
    static constexpr engine::Vector3 AddZ(engine::Vector3 v, float value) { return {v.x, v.y, v.z + value}; }
    /// The point of the segment vA-vB closest to vPoint (vA before the start, vB at or past the end).
    static engine::Vector3 ClosestPointOnLine(engine::Vector3 vPoint, engine::Vector3 vA, engine::Vector3 vB);
    /// The vector turned by `angle` degrees about `axis`.
    static engine::Vector3 RotateAroundAxis(engine::Vector3 vector, float angle, engine::Vector3 axis);
    /// "{name} x: {x} , y: {y} , z: {z}".
    static std::string ToNicerString(engine::Vector3 vector, const std::string& vectorName);
    static void DebugLog(engine::Vector3 vector, const std::string& vectorName);
};

} // namespace Zubaris::Utilities
