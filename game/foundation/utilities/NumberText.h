#pragma once
#include <string>

namespace Zubaris::Utilities {

/// The game's default decimal form of numbers in texts: the shortest text that reads back as the same
/// float ("0.5", "12", "-3.25").
class NumberText {
public:
    static std::string Float(float value);
};

} // namespace Zubaris::Utilities
