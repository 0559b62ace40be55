#pragma once
// Small enums shared by the tween API.
namespace engine {

/// How a looping tween starts its next cycle.
enum class LoopType {
    Restart,      ///< back to the start value, then again towards the end
    Yoyo,         ///< back and forth: odd cycles run from the end to the start
    Incremental,  ///< each cycle continues from where the last ended (a move of +2 goes +2, +4, ...)
};

/// Which frame phase advances a tween.
enum class UpdateType {
    Normal,  ///< the frame's update (after the components' Update and the routines)
    Late,    ///< after the components' LateUpdate
    Fixed,   ///< each fixed step, by the fixed step length
};

/// How a rotation tween turns.
enum class RotateMode {
    Fast,           ///< the shortest way to the end rotation (never more than 180 degrees)
    FastBeyond360,  ///< by the difference of Euler angles, as plain numbers: 1080 about y is three turns
    LocalAxisAdd,   ///< adds the Euler angles about the object's own axes, from where it started
    WorldAxisAdd,   ///< adds the Euler angles about the world (parent for local tweens) axes
};

enum class PathType {
    Linear,      ///< straight lines between the points
    CatmullRom,  ///< a smooth curve through every point
};

enum class PathMode {
    Full3D,  ///< the path and the look direction use all three axes
};

} // namespace engine
