#pragma once
// Rotation tweens of a transform (world or local through the getter and setter): to Euler angles in
// one of the rotate modes, to a quaternion, by Euler angles (relative), or to face a point.
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "tween/TweenCore.h"

namespace engine {

class RotateTween final : public TweenCore {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(Quaternion)>;

    /// To (or, relative, by) Euler angles in degrees.
    RotateTween(Getter getter, Setter setter, Vector3 endEuler, RotateMode mode);
    /// To a rotation, the shortest way.
    RotateTween(Getter getter, Setter setter, Quaternion endRotation);
    /// To face `point`, the direction taken from `position()` when the tween starts.
    RotateTween(Getter getter, Setter setter, std::function<Vector3()> position, Vector3 point, Vector3 up);

protected:
    void Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override;

private:
    enum class Kind { ShortestWay, EulerNumbers, LocalAxisAdd, WorldAxisAdd };

    Getter _getter;
    Setter _setter;
    std::function<Vector3()> _position;  // look-at only
    Kind _kind = Kind::ShortestWay;
    bool _toQuaternion = false;
    bool _lookAt = false;
    Vector3 _endEuler;
    Quaternion _endRotation;
    Vector3 _lookPoint;
    Vector3 _lookUp = Vector3::Up();

    Quaternion _start;
    Vector3 _startEuler;
    Vector3 _changeEuler;  // Euler kinds
    // Euler-number turns: the start as one rotation per axis, since Euler(a + b) per axis is
    // Euler(a) times Euler(b) per axis, so only the axes that turn need work each update.
    Quaternion _startYaw;
    Quaternion _startPitch;
    Quaternion _startRoll;
    int _foldedLoop = 0;     // the loop _folded was worked out for
    Vector3 _folded;         // whole loops of an incremental spin, per axis, within 0..360
    float _angle = 0.0f;   // shortest way: angle about _axis
    Vector3 _axis = Vector3::Up();
};

} // namespace engine
