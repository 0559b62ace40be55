#pragma once
// Rendering quality level of the current runtime (0 = lowest). The placeholder look is the same at
// every level; the level is kept for the game and never changes simulation (particles keep their
// timing whatever the level).
namespace engine {

class QualitySettings {
public:
    static constexpr int LevelCount = 3;
    static int GetQualityLevel();
    /// Clamped to 0..LevelCount-1.
    static void SetQualityLevel(int level);
};

} // namespace engine
