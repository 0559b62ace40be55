#pragma once
// One entry of the debug options panel: a property the panel shows and edits, or a button.
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Label: a read-only line (a reading such as the frame rate).
enum class DebugOptionKind { Int = 0, Float = 1, Bool = 2, Enum = 3, Button = 4, Label = 5 };

struct DebugOption {
    std::string category;
    std::string name;
    DebugOptionKind kind = DebugOptionKind::Button;
    /// Int, and Enum (the enum's value).
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<bool()> getBool;
    std::function<void(bool)> setBool;
    /// Enum: names shown and the value of each name, in the order listed.
    std::vector<std::string> enumNames;
    std::vector<int> enumValues;
    std::function<void()> action;
    std::function<std::string()> getText;
    /// Int and Float: values outside are clamped before the setter sees them.
    double min = -1.0e300;
    double max = 1.0e300;
    const void* owner = nullptr;
};

} // namespace engine
