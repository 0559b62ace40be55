/*
 * Runs one particle effect: its play state, emission, particle motion and world bounds. Play,
 * Stop, Pause and Clear change the state of this system and, on request, of those in child
 * objects. Simulate then ages and moves the particles, emits new ones from rate, bursts and
 * travelled distance, and finds out whether the effect has ended. Playing turns into Stopping when
 * emission ends, and Stopping into Stopped when no particle is left. Simulate records that end in
 * a flag, which TakeStopped hands out once.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace engine {

namespace {
constexpr float Gravity = 9.81f;
// Bounds the cycle loop in Simulate. At the shortest duration of 0.05 s, 1000 cycles cover 50 s of
// a single step; time beyond the bound is dropped.
constexpr int MaxCyclesPerStep = 1000;
}  // namespace

// Random01 needs a nonzero seed, since xorshift keeps a zero state at zero.
ParticleSystem::ParticleSystem() : _rng(ParticleSimulation::Get().NextSeed()) {}

ParticleSystem::~ParticleSystem() = default;

ParticleSystemRenderer* ParticleSystem::GetRenderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::OnCreate() {
    if (GetComponent<ParticleSystemRenderer>() == nullptr) GetGameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    ParticleSimulation::Get().Register(*this);
    // Forgets the old position, so a move made while disabled emits nothing over distance.
    _hasLastPosition = false;
    // The start itself is left to the next Simulate; a Play or Stop before then clears the
    // request.
    _playPending = _main.playOnAwake;
}

void ParticleSystem::OnDisable() {
    ParticleSimulation::Get().Unregister(*this);
    // Switched off: the effect ends silently (a pooled effect starts afresh when it comes back).
    _particles.clear();
    _state = State::Stopped;
    // If this stayed true, the first Simulate after enabling again could report a stop and set off
    // the stop action.
    _wasAlive = false;
    _stoppedFlag = false;
    _playPending = false;
}

bool ParticleSystem::SetDuration(float seconds) {
    if (_state != State::Stopped || !_particles.empty()) {
        Log::Warning("ParticleSystem '" + Name() +
                     "': the duration can only change while the system is stopped with no particle left "
                     "(stop it with StopEmittingAndClear first)");
        return false;
    }
    // Tested before the clamp, because std::max would let a NaN in seconds through.
    if (!std::isfinite(seconds)) return false;
    // The floor lets each cycle in Simulate use up some time. A request for 0 is stored as 0.05
    // and still returns true.
    _duration = std::max(seconds, 0.05f);
    return true;
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(false)) fn(*ps);
    // Reaches this system when its own object is inactive, where the search above is relied on to
    // leave it out; if it were found there too, fn would run on it twice.
    if (!GetGameObject().ActiveInHierarchy()) fn(*this);
}

void ParticleSystem::PlaySelf() {
    _playPending = false;
    if (_state == State::Paused) {
        // Resumes what the pause interrupted, with time, carry and burst counts kept. A system
        // paused while Stopping goes on without emitting.
        _state = _pausedFrom;
        return;
    }
    if (_state == State::Playing) return;
    // A new run starts from Stopped or from Stopping; particles left from the run before are kept
    // and count towards maxParticles.
    _state = State::Playing;
    _time = 0.0f;
    _emitCarry = 0.0f;
    _burstFired.assign(_emission.bursts.size(), 0);
    _delayLeft = std::max(0.0f, Pick(_main.startDelay));
    _hasLastPosition = false;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    _playPending = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
    if (_state == State::Stopped) return;
    // A paused system also ends up here, so its remaining particles start to age again. With no
    // particles there is nothing to wait for, and the next Simulate still reports the stop if an
    // earlier one saw the system alive.
    _state = _particles.empty() ? State::Stopped : State::Stopping;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A second pause must not store Paused in _pausedFrom, or PlaySelf could not resume.
        if (ps._state == State::Paused) return;
        ps._pausedFrom = ps._state;
        ps._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps._particles.clear();
        // Stopping waits only for particles to die, so it ends at once here, while a playing
        // system goes on emitting.
        if (ps._state == State::Stopping) ps._state = State::Stopped;
        ps.UpdateBounds();
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system counts as alive even with no particles.
    if (!withChildren) return _state != State::Stopped || !_particles.empty();
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps->_state != State::Stopped || !ps->_particles.empty()) return true;
    return false;
}

float ParticleSystem::Random01() {
    // xorshift64*: cheap, and the effect's own so that effects never shift the game's random numbers.
    _rng ^= _rng >> 12;
    _rng ^= _rng << 25;
    _rng ^= _rng >> 27;
    uint64_t r = _rng * 0x2545F4914F6CDD1Dull;
    // The top 24 bits give a value in [0, 1); the largest, 16777215 / 16777216, fits a float
    // exactly, so 1 is not returned.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::Pick(const ParticleRange& range) {
    // A constant range draws no number and so leaves the random sequence where it was.
    if (range.min == range.max) return range.min;
    return range.min + (range.max - range.min) * Random01();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // Particles over the limit are dropped, not put off to a later step. A negative limit
        // counts as 0.
        if (static_cast<int>(_particles.size()) >= std::max(_main.maxParticles, 0)) return;
        EmitOne();
    }
}

// Picks a position and direction in the shape's space, applies the shape's own placement, and for
// World simulation takes both through the object's transform. With the shape disabled the
// direction is straight up.
void ParticleSystem::EmitOne() {
    Vector3 pos, dir = Vector3::Up();
    if (_shape.enabled) {
        auto unitDirection = [this]() {
            // A uniform height with a uniform angle spreads directions evenly over the sphere; two
            // uniform angles would crowd the poles.
            float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * Mathf::PI;
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return Vector3(r * std::cos(a), z, r * std::sin(a));
        };
        const float thickness = Mathf::Clamp01(_shape.radiusThickness);
        switch (_shape.shapeType) {
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            dir = unitDirection();
            if (_shape.shapeType == ParticleShapeType::Hemisphere) dir.y = std::fabs(dir.y);
            // At thickness 1 the cube root fills the ball evenly, and at 0 all particles start on
            // the surface. Radius 2, thickness 0.5 and a draw of 0.125 give 2 * (0.5 + 0.5 * 0.5)
            // = 1.5.
            float r = _shape.radius * ((1.0f - thickness) + thickness * std::cbrt(Random01()));
            pos = dir * r;
            break;
        }
        case ParticleShapeType::Cone:
        case ParticleShapeType::Circle: {
            float a = Random01() * 2.0f * Mathf::PI;
            // The square root does for a disc what the cube root does for a ball.
            float u = (1.0f - thickness) + thickness * std::sqrt(Random01());
            Vector3 radial(std::cos(a), 0.0f, std::sin(a));
            pos = radial * (_shape.radius * u);
            if (_shape.shapeType == ParticleShapeType::Circle) {
                dir = radial;
            } else {
                // The tilt grows from the axis to the rim: at an angle of 30, a particle halfway
                // out (u = 0.5) leans by 15 degrees. With no radius all start at one point, so a
                // random share of the angle spreads them instead.
                float tilt = Mathf::Clamp(_shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad *
                             (_shape.radius > 0.0f ? u : Random01());
                dir = Vector3::Up() * std::cos(tilt) + radial * std::sin(tilt);
            }
            break;
        }
        case ParticleShapeType::Box:
            pos = Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f);
            dir = Vector3::Up();
            break;
        case ParticleShapeType::Mesh:
            if (_shape.mesh && _shape.mesh->VertexCount() > 0) {
                auto n = static_cast<size_t>(_shape.mesh->VertexCount());
                // For counts above 2^24 float(n) can round above n; the min keeps the index in
                // range even then.
                size_t i = std::min(static_cast<size_t>(Random01() * float(n)), n - 1);
                pos = _shape.mesh->Vertices()[i];
                // Normals are used only if there is one per vertex; otherwise the direction stays
                // up.
                if (_shape.mesh->Normals().size() == n) dir = _shape.mesh->Normals()[i];
            }
            break;
        }
        Quaternion rot = Quaternion::Euler(_shape.rotation);
        // The scale acts along the shape's own axes, so it comes before the rotation, and it gives
        // the unit box its size. The direction is only rotated, which leaves the speed alone.
        pos = rot * Vector3::Scale(pos, _shape.scale) + _shape.position;
        dir = rot * dir;
    }
    Particle p;
    float speed = Pick(_main.startSpeed);
    if (_main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        // World positions are fixed at birth, so these particles stay behind when the object
        // moves.
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // Simulate emits after its ageing pass, so even a particle with the shortest lifetime lasts
    // until the next step.
    p.lifetime = p.remaining = std::max(Pick(_main.startLifetime), 0.001f);
    p.startSize = std::max(Pick(_main.startSize), 0.0f);
    p.rotation = Pick(_main.startRotation);
    p.startColor = _main.randomBetweenColors ? Color::Lerp(_main.startColor, _main.startColorMax, Random01())
                                             : _main.startColor;
    _particles.push_back(p);
}

// Fires the burst cycles due before to, with _burstFired counting those already handled in this
// run of the duration. A burst at 0 with interval 0.5 and 3 cycles fires at 0 and 0.5 in the span
// 0 to 0.6; the one at 1.0 waits.
void ParticleSystem::RunBursts(float from, float to) {
    // The burst list may have changed size since the cycle began; added entries start with nothing
    // fired.
    _burstFired.resize(_emission.bursts.size(), 0);
    for (size_t i = 0; i < _emission.bursts.size(); ++i) {
        const ParticleBurst& b = _emission.bursts[i];
        float interval = std::max(b.interval, 0.0001f);
        // Zero or fewer cycles means repeating until the duration ends.
        int cycles = b.cycles > 0 ? b.cycles : std::numeric_limits<int>::max();
        while (_burstFired[i] < cycles) {
            float at = b.time + interval * float(_burstFired[i]);
            if (at >= to) break;
            ++_burstFired[i];
            // In a span that starts at 0 nothing is skipped, so a burst with a negative time fires
            // there.
            if (at < from && from > 0.0f) continue;  // passed while the cycle was shortened
            // A failed draw still uses up the cycle, as the count has already gone up.
            if (b.probability >= 1.0f || Random01() < b.probability) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (_playPending) PlaySelf();
    if (_state == State::Paused) return;
    float dt = std::max(0.0f, deltaTime) * std::max(0.0f, _main.simulationSpeed);

    // Age, then move.
    for (size_t i = 0; i < _particles.size();) {
        _particles[i].remaining -= dt;
        if (_particles[i].remaining <= 0.0f) {
            // The last particle fills the gap, so i stays put to test it next. Particle order is
            // not kept.
            _particles[i] = _particles.back();
            _particles.pop_back();
        } else {
            ++i;
        }
    }
    Vector3 gravity = Vector3::Down() * (Gravity * _main.gravityModifier * dt);
    for (Particle& p : _particles) {
        // Velocity changes first, so this step's move already includes the new gravity.
        p.velocity += gravity;
        p.position += p.velocity * dt;
    }

    if (_state == State::Playing) {
        float left = dt;
        if (_delayLeft > 0.0f) {
            // The delay takes its part of the step and emission gets the rest: 0.3 s of delay in a
            // 0.5 s step leaves 0.2 s.
            float used = std::min(_delayLeft, left);
            _delayLeft -= used;
            left -= used;
        }
        if (_delayLeft <= 0.0f) {
            // One step may cross the end of a cycle. With duration 1, _time 0.8 and 0.5 s left,
            // the first pass covers 0.8 to 1, wraps to 0 with 0.3 s left, and the second covers 0
            // to 0.3.
            for (int cycle = 0; cycle < MaxCyclesPerStep; ++cycle) {
                float end = std::min(_time + left, _duration);
                if (_emission.enabled) {
                    _emitCarry += std::max(_emission.rateOverTime, 0.0f) * (end - _time);
                    RunBursts(_time, end);
                }
                left -= end - _time;
                _time = end;
                if (_time < _duration) break;
                if (!_main.loop) {
                    // Emission ends here, but what has gathered in _emitCarry during this step is
                    // still emitted below.
                    _state = State::Stopping;
                    break;
                }
                _time = 0.0f;
                _burstFired.assign(_emission.bursts.size(), 0);
                if (left <= 0.0f) break;
            }
        }
        Vector3 here = GetTransform().Position();
        if (_emission.enabled && _emission.rateOverDistance > 0.0f && _hasLastPosition)
            _emitCarry += Vector3::Distance(here, _lastPosition) * _emission.rateOverDistance;
        // Stored even while emission is off, so switching it on later does not count the earlier
        // travel.
        _lastPosition = here;
        _hasLastPosition = true;
        // The fraction is kept for later steps, so low rates are not lost: 10 per second over 0.16
        // s gives 1.6, which emits 1 and carries 0.6.
        int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (_state == State::Stopping && _particles.empty()) _state = State::Stopped;

    bool alive = _state != State::Stopped;
    // Comparing with the last step also catches stops made by calls between two steps.
    if (_wasAlive && !alive) _stoppedFlag = true;
    _wasAlive = alive;
    UpdateBounds();
}

bool ParticleSystem::TakeStopped() {
    bool s = _stoppedFlag;
    _stoppedFlag = false;
    return s;
}

// Boxes the particle centres in world space, then widens the box by the largest start size so that
// it allows for more than the centres.
void ParticleSystem::UpdateBounds() {
    if (_particles.empty()) {
        _worldBounds = Bounds(GetTransform().Position(), Vector3::Zero());
        return;
    }
    const bool local = _main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    float maxSize = 0.0f;
    Vector3 first = local ? m.MultiplyPoint3x4(_particles[0].position) : _particles[0].position;
    Vector3 lo = first, hi = first;
    for (const Particle& p : _particles) {
        Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
        maxSize = std::max(maxSize, p.startSize);
    }
    // Only local particles take on the object's scale; the largest axis stands for all three.
    if (local) maxSize *= std::max({GetTransform().LossyScale().x, GetTransform().LossyScale().y, GetTransform().LossyScale().z});
    _worldBounds.SetMinMax(lo, hi);
    _worldBounds.Expand(maxSize);
}

} // namespace engine
