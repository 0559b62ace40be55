#pragma once
// Advances every enabled, active Animator once per frame in the systems' Update phase, after the
// components' Update and the routines, on game time (or real time for unscaled animators). Also
// keeps loaded controllers, so animators of one kind share one controller.
//
// An animator with nothing to do but let time run (every layer in a looping state with no events and no
// timed exits, no transition due) rests: the walk passes it over, and the frames it missed are played to it,
// each with its own time step, when anything reads or changes its playing (a parameter that a condition or
// a state's speed reads, Play, its speed, a read of its time, switching off) or at the latest every
// RestFrames frames. Its state and time are then what they would have been had it advanced every frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;
class AnimatorController;

class AnimationSystem : public EngineSystem {
public:
    /// Most frames a resting animator goes without being brought up to date.
    static constexpr uint32_t RestFrames = 32;

    ~AnimationSystem() override;
    void Update() override;

    /// The controller of content/<relativePath>, loaded once and shared. Null (errors logged) when
    /// the file is missing or invalid; a failed file is not retried.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& relativePath);

    /// Animators currently advanced (resting ones included).
    int AnimatorCount() const;
    /// Of those, the ones resting now.
    int RestingCount() const;

    // Called by Animator when it is enabled and disabled.
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    /// Plays a resting animator the frames it missed; `keepResting` false also ends its rest.
    void CatchUp(Animator& animator, bool keepResting);

private:
    static constexpr uint32_t Playing = UINT32_MAX;
    struct Entry {
        Animator* animator = nullptr;
        uint32_t restingSince = Playing;  // the first frame not yet played to it, or Playing
    };

    /// Plays frames [from, to) to the animator.
    void Replay(Animator& animator, uint32_t from, uint32_t to) const;

    // Dense: the walk reads whether an animator rests here, without touching the animator.
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    // The time steps of the last RestFrames frames, by frame number modulo RestFrames.
    std::array<float, RestFrames> _scaledSteps{};
    std::array<float, RestFrames> _unscaledSteps{};
    uint32_t _frame = 0;       // frames walked so far
    size_t _walkIndex = 0;     // during the walk: the entry being worked on
    bool _updating = false;
    bool _holes = false;
};

} // namespace engine
