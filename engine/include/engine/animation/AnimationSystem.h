#pragma once
// Advances every enabled, active Animator once per frame in the systems' Update phase, after the
// components' Update and the routines, on game time (or real time for unscaled animators). Also
// keeps loaded controllers, so animators of one kind share one controller.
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
    void Update() override;

    /// The controller of content/<relativePath>, loaded once and shared. Null (errors logged) when
    /// the file is missing or invalid; a failed file is not retried.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& relativePath);

    /// Animators currently advanced.
    int AnimatorCount() const;

    // Called by Animator when it is enabled and disabled.
    void Register(Animator& animator);
    void Unregister(Animator& animator);

private:
    std::vector<Animator*> _animators;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    bool _updating = false;
    bool _holes = false;
};

} // namespace engine
