#pragma once
// Making tweens. Every function returns a Tween handle for chaining settings:
//
//   Tweens::Scale(GetTransform(), Vector3::One(), 0.3f).SetEase(Ease::OutBack).OnComplete(...);
//   Tweens::To([img] { return img->Alpha(); }, [img](float a) { img->SetAlpha(a); }, 0.0f, 0.2f)
//       .SetTarget(img).SetUpdate(true);
//
// The second line is how UI, material, audio and camera tweens are written: a getter, a setter and
// SetTarget(the component), so that the tween dies with the component and Tweens::Kill(component)
// finds it. The getter runs once, when the tween starts (after its delay); the setter every update.
// Without a target, a tween's getter and setter must stay valid for its whole life (or be killed by
// their owner; a scene load kills every tween whose target is not kept across loads).
//
// The default ease is Ease::OutQuad: a quick start that settles softly, which suits most UI and
// object motion. Sequences, punches, shakes, counters and delayed calls run linear.
// Tweens run in the normal update on scaled time unless SetUpdate says otherwise.
//
// Transform shortcuts target the transform: Tweens::Kill(&transform) or Kill(&gameObject) stop them.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // ---- Generic value tweens (float, int, Vector2, Vector3, Color, Quaternion) ----------------
    /// Animates whatever the getter reads and the setter writes, from its value at the start to
    /// `endValue`. Ints are rounded (half to even) at each step; quaternions turn the shortest way.
    template <class T>
    static Tween To(std::function<std::type_identity_t<T>()> getter,
                    std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>,
                      "Tweens::To animates float, int, Vector2, Vector3, Color or Quaternion (use 1.0f, not 1.0)");
        return ToValue(std::move(getter), std::move(setter), endValue, duration);
    }
    /// Animates only the alpha of a colour property.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration);
    /// A float from `from` to `to` that exists only as the values handed to `onValue` each update.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    /// A whole-number counter (score, coins) handed to `onValue` each update; linear unless eased.
    static Tween Counter(int from, int to, float duration, std::function<void(int)> onValue);
    /// Calls `action` after `delay` seconds, of real time unless ignoreTimeScale is false.
    /// Kill() cancels it.
    static Tween DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale = true);
    /// An empty timeline to fill with Append, Join, Insert and friends.
    static Sequence CreateSequence();

    // ---- Transform shortcuts ------------------------------------------------------------------
    static Tween Move(Transform& t, Vector3 endPosition, float duration);
    static Tween MoveX(Transform& t, float endX, float duration);
    static Tween MoveY(Transform& t, float endY, float duration);
    static Tween MoveZ(Transform& t, float endZ, float duration);
    static Tween LocalMove(Transform& t, Vector3 endLocalPosition, float duration);
    static Tween LocalMoveX(Transform& t, float endX, float duration);
    static Tween LocalMoveY(Transform& t, float endY, float duration);
    static Tween LocalMoveZ(Transform& t, float endZ, float duration);
    /// Turns to world Euler angles (degrees) in the given mode; with SetRelative, turns by them as
    /// plain numbers in every mode (1000 degrees is almost three turns).
    static Tween Rotate(Transform& t, Vector3 endEulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& t, Quaternion endRotation, float duration);
    static Tween LocalRotate(Transform& t, Vector3 endEulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Quaternion endRotation, float duration);
    /// Turns to face a world point (read as the tween starts), the shortest way.
    static Tween LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up = Vector3::Up());
    static Tween Scale(Transform& t, Vector3 endScale, float duration);
    static Tween Scale(Transform& t, float endUniformScale, float duration);
    static Tween ScaleX(Transform& t, float endX, float duration);
    static Tween ScaleY(Transform& t, float endY, float duration);
    static Tween ScaleZ(Transform& t, float endZ, float duration);
    /// Kicks the local position by `punch` and springs back: `vibrato` swings (>= 1) that die out
    /// over the duration; `elasticity` 0..1 scales the swings behind the start (0: never behind).
    /// Ends exactly where it started.
    static Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    /// Shakes the local position by up to `strength` per axis, `vibrato` shakes per second, each new
    /// direction within `randomness` degrees (0..180) of the opposite of the last; fadeOut lets the
    /// shake die down. Random numbers come from the shared generator (seedable). Ends where it started.
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength = Vector3::One(), int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    /// Moves to `endPosition` in `numJumps` hops (>= 1) of height `power` over the straight line.
    /// The ease shapes the progress along the whole path, hops included.
    static Tween Jump(Transform& t, Vector3 endPosition, float power, int numJumps, float duration);
    static Tween LocalJump(Transform& t, Vector3 endLocalPosition, float power, int numJumps, float duration);
    /// Moves from the current position through the waypoints. `resolution` (>= 1) is the number of
    /// samples per stretch used to measure a curved path, so speed stays even along it. Use
    /// SetLookAt(lookAhead) to face along the path.
    static Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                      PathMode mode = PathMode::Full3D, int resolution = 10);
    static Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration,
                           PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

    // ---- Control --------------------------------------------------------------------------------
    /// Ends every tween of the target, completing them first when asked; returns how many ended.
    /// For a GameObject, tweens whose target is one of its components (its transform) end too, and
    /// a sequence holding a tween of the target ends as a whole.
    static int Kill(const Object* target, bool complete = false);
    /// The same for a plain id given to SetTarget.
    static int Kill(const void* id, bool complete = false);
    /// Ends every tween.
    static int KillAll(bool complete = false);
    /// Whether the target (or, for a GameObject, one of its components) has a tween running.
    static bool IsTweening(const Object* target);
    static bool IsTweening(const void* id);
    /// Tweens not yet ended (nested ones included).
    static int ActiveCount();

private:
    static Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween ToValue(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    static Tween ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                         float duration);
    static Tween ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                         float duration);
    static Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    static Tween ToValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                         Quaternion end, float duration);
};

} // namespace engine
