/*
 * Builds the tweens game code asks for and finds running ones to end or count. Each factory wraps
 * reading and writing a value in closures, puts them in a core of the right kind, and passes it
 * through Make, which sets duration and target and gives ownership to the system. Nothing moves at
 * that moment: the returned handle can still be configured before the system's next matching pass.
 * The control functions describe which tweens they mean with a predicate, which the system applies
 * to top-level tweens only, so a sequence is found through its nested tweens and ends as a whole.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenSystem.h"
#include "tween/CallbackTween.h"
#include "tween/JumpTween.h"
#include "tween/PathTween.h"
#include "tween/PunchTween.h"
#include "tween/RotateTween.h"
#include "tween/SequenceTween.h"
#include "tween/ShakeTween.h"
#include "tween/ValueTween.h"

namespace engine {
namespace {

// Used for making tweens, which needs a current runtime. The control functions use the lookup
// below instead, so calling them with no runtime gives an empty result.
TweenSystem& System() { return Runtime::Current().GetSystem<TweenSystem>(); }
TweenSystem* ExistingSystem() { return Runtime::HasCurrent() ? Runtime::Current().FindSystem<TweenSystem>() : nullptr; }

// The comparison is false for NaN, so NaN becomes 0 just as a negative duration does.
float CleanDuration(float duration) { return duration > 0.0f ? duration : 0.0f; }

template <class Core>
Tween Make(std::unique_ptr<Core> core, float duration, Object* target = nullptr) {
    // Duration and target are set before ownership moves to the system; afterwards the core is
    // reached through the handle.
    core->duration = CleanDuration(duration);
    if (target != nullptr) core->SetTarget(target);
    return System().Add(std::move(core));
}

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                Object* target = nullptr) {
    // Without a target the tween is not tied to any object's lifetime.
    return Make(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end), duration, target);
}

// Axis tweens read the whole vector each update and write back one component, so tweens of the
// other axes can run at the same time.
enum class Space3 { World, Local, Scale };

// Read and Write must be used with the same space: a start read in world space but written as a
// local position would make a transform with a moved parent jump.
Vector3 Read(Transform* t, Space3 space) {
    switch (space) {
        case Space3::World: return t->Position();
        case Space3::Local: return t->LocalPosition();
        case Space3::Scale: return t->LocalScale();
    }
    return {};
}

void Write(Transform* t, Space3 space, Vector3 v) {
    switch (space) {
        case Space3::World: t->SetPosition(v); break;
        case Space3::Local: t->SetLocalPosition(v); break;
        case Space3::Scale: t->SetLocalScale(v); break;
    }
}

Tween VectorTween(Transform& t, Space3 space, Vector3 end, float duration) {
    // The closures keep a bare pointer to the transform. Passing it as the target as well is what
    // makes this work: the system checks that the target is alive before advancing the tween, and
    // ends the tween if it is not.
    Transform* p = &t;
    return MakeValue<Vector3>([p, space] { return Read(p, space); }, [p, space](Vector3 v) { Write(p, space, v); },
                              end, duration, p);
}

Tween AxisTween(Transform& t, Space3 space, int axis, float end, float duration) {
    Transform* p = &t;
    return MakeValue<float>([p, space, axis] { return Read(p, space)[axis]; },
                            [p, space, axis](float value) {
                                // The vector is read again here rather than kept from the start.
                                // If x is being moved to 5 while another tween has brought y to 2,
                                // this write keeps y at 2.
                                Vector3 v = Read(p, space);
                                v[axis] = value;
                                Write(p, space, v);
                            },
                            end, duration, p);
}

// The choice between local and world is made once, when the tween is built, so the returned
// closure has no branch to take on each update. The three helpers below follow the same pattern.
std::function<Vector3()> PositionGetter(Transform* t, bool local) {
    if (local) return [t] { return t->LocalPosition(); };
    return [t] { return t->Position(); };
}
std::function<void(Vector3)> PositionSetter(Transform* t, bool local) {
    if (local) return [t](Vector3 v) { t->SetLocalPosition(v); };
    return [t](Vector3 v) { t->SetPosition(v); };
}
RotateTween::Getter RotationGetter(Transform* t, bool local) {
    if (local) return [t] { return t->LocalRotation(); };
    return [t] { return t->Rotation(); };
}
RotateTween::Setter RotationSetter(Transform* t, bool local) {
    if (local) return [t](Quaternion q) { t->SetLocalRotation(q); };
    return [t](Quaternion q) { t->SetRotation(q); };
}

Tween JumpOf(Transform& t, bool local, Vector3 end, float power, int jumps, float duration) {
    // One flag chooses both getter and setter, so the end point is in that same space.
    return Make(std::make_unique<JumpTween>(PositionGetter(&t, local), PositionSetter(&t, local), end, power, jumps),
                duration, &t);
}

Tween PathOf(Transform& t, bool local, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    // The rotation setter accompanies the position pair so that a path can also turn the transform
    // when a look-at is set; it uses the same space as the positions.
    return Make(std::make_unique<PathTween>(PositionGetter(&t, local), PositionSetter(&t, local),
                                            RotationSetter(&t, local), std::move(waypoints), type, resolution),
                duration, &t);
}

Tween PunchOf(Transform& t, bool scale, Vector3 punch, float duration, int vibrato, float elasticity) {
    // A position punch works on the local position, so it moves along with a moving parent.
    Space3 space = scale ? Space3::Scale : Space3::Local;
    Transform* p = &t;
    auto core = std::make_unique<PunchTween>([p, space] { return Read(p, space); },
                                             [p, space](Vector3 v) { Write(p, space, v); }, punch, vibrato, elasticity);
    // Replaces the core's default OutQuad, so progress through the punch is even in time. It is
    // set before Make, and a caller can still change it with SetEase.
    core->ease = Ease::Linear;
    return Make(std::move(core), duration, p);
}

bool IsOfObject(const TweenCore& core, const Object* target) {
    // A tween whose target is gone matches nothing: its id is only an address, and a new object
    // could be living there now.
    if (target == nullptr || !core.TargetAlive()) return false;
    if (core.targetId == static_cast<const void*>(target)) return true;
    // A GameObject also owns the tweens of its components (its transform's moves).
    const GameObject* owner = core.targetOwner.Get();
    // The match goes one way. Searching for a GameObject finds a move on its transform, but
    // searching for the transform does not find tweens made on the GameObject itself.
    return owner != nullptr && static_cast<const Object*>(owner) == target && core.target.Get() != owner;
}

// A sequence belongs to every target of its nested tweens too: killing a target's tweens before
// starting new ones must stop a sequence that would otherwise go on moving it.
bool MatchesObject(const TweenCore& core, const Object* target) {
    return IsOfObject(core, target) ||
           core.AnyNested([target](const TweenCore& nested) { return IsOfObject(nested, target); });
}

bool MatchesId(const TweenCore& core, const void* id) {
    // Compares addresses only. A tween with an object target carries that object's address as its
    // id and so can match too, but tweens of its components are not included.
    return core.targetId == id || core.AnyNested([id](const TweenCore& nested) { return nested.targetId == id; });
}

} // namespace

// ---- Generic --------------------------------------------------------------------------------------

Tween Tweens::ToValue(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    // These generic forms set no target. Whatever the closures capture must outlive the tween,
    // unless the caller ties it to an object with SetTarget. With no owner known, such a tween is
    // also ended when a scene unloads.
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<int()> g, std::function<void(int)> s, int end, float d) {
    return MakeValue<int>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return MakeValue<Vector2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return MakeValue<Vector3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Quaternion end, float d) {
    return MakeValue<Quaternion>(std::move(g), std::move(s), end, d);
}

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
    auto get = [getter] { return getter ? getter().a : 0.0f; };
    auto set = [getter, setter](float a) {
        if (!getter || !setter) return;
        // The colour is read again on each write, so red, green and blue keep changes made by
        // others while the alpha runs. If either function is empty, the tween still runs for its
        // duration but writes nothing.
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return MakeValue<float>(get, set, endAlpha, duration);
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the fixed start, so no outside value is read; the callback alone receives
    // the results.
    return MakeValue<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::Counter(int from, int to, float duration, std::function<void(int)> onValue) {
    Tween t = MakeValue<int>([from] { return from; }, std::move(onValue), to, duration);
    // Linear ease makes the count advance at an even rate instead of slowing towards the end under
    // the default ease.
    return t.SetEase(Ease::Linear);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale) {
    // The wait is carried by the delay alone: with no duration, the tween reaches its end in the
    // first step after the delay. Even a delay of 0 does not act at once, but in the next normal
    // update pass.
    Tween t = Make(std::make_unique<CallbackTween>(std::move(action)), 0.0f);
    return t.SetDelay(delay).SetUpdate(UpdateType::Normal, ignoreTimeScale);
}

// The timeline starts with no length and grows as tweens and intervals are added. If it is left
// empty, it completes on its first step.
Sequence Tweens::CreateSequence() { return Sequence(Make(std::make_unique<SequenceTween>(), 0.0f)); }

// ---- Transform ------------------------------------------------------------------------------------

Tween Tweens::Move(Transform& t, Vector3 end, float d) { return VectorTween(t, Space3::World, end, d); }
// The number after the space is the index into the vector: 0 for x, 1 for y, 2 for z.
Tween Tweens::MoveX(Transform& t, float end, float d) { return AxisTween(t, Space3::World, 0, end, d); }
Tween Tweens::MoveY(Transform& t, float end, float d) { return AxisTween(t, Space3::World, 1, end, d); }
Tween Tweens::MoveZ(Transform& t, float end, float d) { return AxisTween(t, Space3::World, 2, end, d); }
Tween Tweens::LocalMove(Transform& t, Vector3 end, float d) { return VectorTween(t, Space3::Local, end, d); }
Tween Tweens::LocalMoveX(Transform& t, float end, float d) { return AxisTween(t, Space3::Local, 0, end, d); }
Tween Tweens::LocalMoveY(Transform& t, float end, float d) { return AxisTween(t, Space3::Local, 1, end, d); }
Tween Tweens::LocalMoveZ(Transform& t, float end, float d) { return AxisTween(t, Space3::Local, 2, end, d); }
Tween Tweens::Scale(Transform& t, Vector3 end, float d) { return VectorTween(t, Space3::Scale, end, d); }
// All three axes share the end value, but each starts from its own current scale, so an uneven
// scale becomes uniform only at the end.
Tween Tweens::Scale(Transform& t, float end, float d) { return VectorTween(t, Space3::Scale, {end, end, end}, d); }
Tween Tweens::ScaleX(Transform& t, float end, float d) { return AxisTween(t, Space3::Scale, 0, end, d); }
Tween Tweens::ScaleY(Transform& t, float end, float d) { return AxisTween(t, Space3::Scale, 1, end, d); }
Tween Tweens::ScaleZ(Transform& t, float end, float d) { return AxisTween(t, Space3::Scale, 2, end, d); }

Tween Tweens::Rotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
    // The Euler end and the mode go to the tween together, while the quaternion overload below has
    // no mode to pass.
    return Make(std::make_unique<RotateTween>(RotationGetter(&t, false), RotationSetter(&t, false), endEuler, mode), d, &t);
}
Tween Tweens::Rotate(Transform& t, Quaternion end, float d) {
    return Make(std::make_unique<RotateTween>(RotationGetter(&t, false), RotationSetter(&t, false), end), d, &t);
}
Tween Tweens::LocalRotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
    return Make(std::make_unique<RotateTween>(RotationGetter(&t, true), RotationSetter(&t, true), endEuler, mode), d, &t);
}
Tween Tweens::LocalRotate(Transform& t, Quaternion end, float d) {
    return Make(std::make_unique<RotateTween>(RotationGetter(&t, true), RotationSetter(&t, true), end), d, &t);
}
Tween Tweens::LookAt(Transform& t, Vector3 worldPoint, float d, Vector3 up) {
    // Here the tween also gets a position getter, since the direction to a point depends on where
    // the transform stands. The point is in world space, so position and rotation must be world
    // values as well.
    return Make(std::make_unique<RotateTween>(RotationGetter(&t, false), RotationSetter(&t, false),
                                              PositionGetter(&t, false), worldPoint, up),
                d, &t);
}

Tween Tweens::PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOf(t, false, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOf(t, true, punch, d, vibrato, elasticity);
}

Tween Tweens::ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Two draws are joined into one 64-bit seed: 1 as the upper half and 2 as the lower give
    // 4294967298. Making a shake therefore advances the shared generator by two draws, which
    // shifts what later users of it receive.
    uint64_t seed = (static_cast<uint64_t>(Random::Shared().NextUInt()) << 32) | Random::Shared().NextUInt();
    Transform* p = &t;
    auto core = std::make_unique<ShakeTween>([p] { return p->LocalPosition(); },
                                             [p](Vector3 v) { p->SetLocalPosition(v); }, strength, vibrato,
                                             randomness, fadeOut, seed);
    // Progress selects the shake point, so the default OutQuad would crowd the points into the
    // beginning and spread them out towards the end.
    core->ease = Ease::Linear;
    return Make(std::move(core), d, p);
}
Tween Tweens::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(t, d, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween Tweens::Jump(Transform& t, Vector3 end, float power, int jumps, float d) { return JumpOf(t, false, end, power, jumps, d); }
Tween Tweens::LocalJump(Transform& t, Vector3 end, float power, int jumps, float d) {
    return JumpOf(t, true, end, power, jumps, d);
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, PathMode, int resolution) {
    return PathOf(t, false, std::move(waypoints), d, type, resolution);
}
Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, PathMode, int resolution) {
    // The waypoints are local positions here and world positions in the version above; the vector
    // is moved along, not copied.
    return PathOf(t, true, std::move(waypoints), d, type, resolution);
}

// ---- Control --------------------------------------------------------------------------------------

int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = ExistingSystem();
    if (system == nullptr || target == nullptr) return 0;
    // The returned count has one for a whole sequence, however many of its nested tweens match.
    // With complete set, a tween jumps to its end and runs its callbacks first, unless one of its
    // targets is gone.
    return system->KillWhere([target](const TweenCore& c) { return MatchesObject(c, target); }, complete);
}

int Tweens::Kill(const void* id, bool complete) {
    TweenSystem* system = ExistingSystem();
    // The null test matters: a tween without a target has a null id, so a null search would
    // otherwise end all of those.
    if (system == nullptr || id == nullptr) return 0;
    return system->KillWhere([id](const TweenCore& c) { return MatchesId(c, id); }, complete);
}

int Tweens::KillAll(bool complete) {
    TweenSystem* system = ExistingSystem();
    if (system == nullptr) return 0;
    // Nested tweens are passed over by the system even with this predicate; they end with their
    // sequence and are not counted.
    return system->KillWhere([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const Object* target) {
    TweenSystem* system = ExistingSystem();
    if (system == nullptr || target == nullptr) return false;
    // Paused tweens and those still in their delay count as well, because only killed and nested
    // ones are left out.
    return system->CountWhere([target](const TweenCore& c) { return MatchesObject(c, target); }) > 0;
}

bool Tweens::IsTweening(const void* id) {
    TweenSystem* system = ExistingSystem();
    // As when killing by id, null would match tweens that have no target.
    if (system == nullptr || id == nullptr) return false;
    return system->CountWhere([id](const TweenCore& c) { return MatchesId(c, id); }) > 0;
}

int Tweens::ActiveCount() {
    TweenSystem* system = ExistingSystem();
    // Unlike the counts returned by the Kill functions, this one includes nested tweens: a
    // sequence holding three of them counts as four.
    return system != nullptr ? system->ActiveCount() : 0;
}

} // namespace engine
