#pragma once
#include <string>

/// Where a saved object's record lives in the save: its data set and its id inside that set.
struct SaveKey {
    std::string set;
    int id = 0;

    bool IsSet() const { return !set.empty(); }
    bool operator==(const SaveKey&) const = default;
};
