#pragma once

/// How an upgrade curve turns a level into a value.
enum class CalculationType : int {
    Manual = 0,           ///< a table; levels past its end repeat the last value
    Additive = 1,         ///< initial x (1 + level (level + 1) / 2): 1, 2, 4, 7, 11 ... times initial
    MultiplyByLevel = 2,  ///< incrementRate x level + initial
};
