#pragma once
// The settings of a particle system, grouped as the effect artists think of them. Times are seconds,
// sizes and distances world units, angles degrees.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

/// A value picked uniformly between min and max for each particle (equal ends: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : min(constant), max(constant) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSimulationSpace { Local = 0, World = 1 };

/// What happens once a system has stopped and its last particle is gone.
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleMainModule {
    bool loop = true;
    ParticleRange startDelay{0.0f};
    ParticleRange startLifetime{5.0f};  ///< [Limit: > 0]
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    ParticleRange startRotation{0.0f};
    Color startColor = Color::White();
    /// When it differs from startColor, each particle's colour is picked between the two.
    Color startColorMax = Color::White();
    bool randomBetweenColors = false;
    float gravityModifier = 0.0f;  ///< times 9.81 m/s^2 downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;  ///< [Limit: >= 0]
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleBurst {
    float time = 0.0f;  ///< seconds into the cycle
    int count = 30;
    int cycles = 1;           ///< repeats (0: every interval for the whole cycle)
    float interval = 0.01f;   ///< between repeats
    float probability = 1.0f; ///< chance each repeat fires
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;     ///< particles per second
    float rateOverDistance = 0.0f;  ///< particles per world unit the system moves
    std::vector<ParticleBurst> bursts;
};

/// Where particles start and which way they fly, in the system's space before the shape's own
/// placement: Sphere outwards; Hemisphere and Cone upwards (+y, the cone opening by `angle`); Box
/// (a unit box times `scale`) upwards; Circle (in the xz plane) outwards; Mesh from its vertices
/// along their normals.
enum class ParticleShapeType { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Circle = 4, Mesh = 5 };

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f;  ///< 0: emit from the surface only, 1: from the whole volume
    float angle = 25.0f;           ///< cone opening
    Vector3 position;
    Vector3 rotation;  ///< Euler degrees
    Vector3 scale = Vector3::One();
    MeshPtr mesh;  ///< Mesh shape: particles start on its vertices
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White();
    Color end = Color(1, 1, 1, 0);
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
};

/// Kept for effects that take wind; this build has no wind zones, so it changes nothing yet.
struct ParticleExternalForcesModule {
    bool enabled = false;
    float multiplier = 1.0f;
};

/// One live particle. Positions are in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float lifetime = 1.0f;   ///< total
    float remaining = 1.0f;  ///< seconds left
    float startSize = 1.0f;
    float rotation = 0.0f;
    Color startColor = Color::White();
};

} // namespace engine
