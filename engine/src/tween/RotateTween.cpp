/*
 * Turns a rotation from its value at start to a target, or by a given amount. The constructors
 * only record what was asked; Startup reads the current rotation and reduces the request to one of
 * four kinds. Apply depends on that result: the shortest way is a single angle about one axis,
 * while the other kinds scale a change in Euler degrees. Distance reports the size of the same
 * turn, so it too needs Startup to have run.
 */
#include "tween/RotateTween.h"

#include <cmath>

namespace engine {

RotateTween::RotateTween(Getter getter, Setter setter, Vector3 endEuler, RotateMode mode)
    : _getter(std::move(getter)), _setter(std::move(setter)), _endEuler(endEuler) {
    switch (mode) {
        case RotateMode::Fast: _kind = Kind::ShortestWay; break;
        case RotateMode::FastBeyond360: _kind = Kind::EulerNumbers; break;
        case RotateMode::LocalAxisAdd: _kind = Kind::LocalAxisAdd; break;
        case RotateMode::WorldAxisAdd: _kind = Kind::WorldAxisAdd; break;
    }
}

RotateTween::RotateTween(Getter getter, Setter setter, Quaternion endRotation)
    : _getter(std::move(getter)), _setter(std::move(setter)), _toQuaternion(true), _endRotation(endRotation) {}

RotateTween::RotateTween(Getter getter, Setter setter, std::function<Vector3()> positionOf, Vector3 point, Vector3 up)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _position(std::move(positionOf)),
      _lookAt(true),
      _lookPoint(point),
      _lookUp(up) {}

void RotateTween::Startup() {
    _start = _getter();
    _startEuler = _start.EulerAngles();
    if (_lookAt) {
        _kind = Kind::ShortestWay;
        Vector3 direction = _lookPoint - _position();
        // A point at nearly the same position gives no direction to look in, so the start rotation
        // becomes the target.
        _endRotation = direction.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction, _lookUp) : _start;
        _toQuaternion = true;
    }
    if (_toQuaternion) {
        _kind = Kind::ShortestWay;
        // The turn kept is end * inverse(start), which gives end when put in front of _start. For
        // a relative target that turn is _endRotation itself.
        Quaternion end = relative ? _endRotation * _start : _endRotation;
        (end * Quaternion::Inverse(_start)).ToAngleAxis(_angle, _axis);
        return;
    }
    // A turn "by" so many degrees is always counted as plain numbers, whatever the mode: that is the
    // only reading under which 1000 degrees means almost three turns.
    if (relative && _kind == Kind::ShortestWay) _kind = Kind::EulerNumbers;
    switch (_kind) {
        case Kind::ShortestWay:
            (Quaternion::Euler(_endEuler) * Quaternion::Inverse(_start)).ToAngleAxis(_angle, _axis);
            break;
        case Kind::EulerNumbers:
            // Plain subtraction, with no wrapping: from a start angle read as 350 to an end of 10
            // the change is -340 degrees, not the 20 of the shortest way.
            _changeEuler = relative ? _endEuler : _endEuler - _startEuler;
            _startYaw = Quaternion::AngleAxis(_startEuler.y, Vector3::Up());
            _startPitch = Quaternion::AngleAxis(_startEuler.x, Vector3::Right());
            _startRoll = Quaternion::AngleAxis(_startEuler.z, Vector3::Forward());
            break;
        case Kind::LocalAxisAdd:
        case Kind::WorldAxisAdd:
            // The angles given are already the amount to add, so the start is not subtracted,
            // relative or not.
            _changeEuler = _endEuler;
            break;
    }
}

void RotateTween::Apply(float eased, int loopIndex) {
    if (_kind == Kind::ShortestWay) {
        // Increments add whole turns of _angle: with 90 degrees, 2 increments and eased 0.5, p is
        // 2.5 and the turn 225 degrees.
        float p = eased + static_cast<float>(Increments(loopIndex));
        _setter(Quaternion::AngleAxis(_angle * p, _axis) * _start);
        return;
    }
    // Whole loops of an incremental spin are folded into 0..360 so that an endless spin keeps its
    // precision.
    const int increments = Increments(loopIndex);
    // Recomputed only when the increment count changes. A change of 100 degrees after 5 increments
    // is 500, folded to 140, so eased 0.5 gives an offset of 190. fmod keeps the sign, so -500
    // becomes -140.
    if (increments != _foldedLoop) {
        _foldedLoop = increments;
        for (int i = 0; i < 3; ++i)
            _folded[i] = static_cast<float>(std::fmod(static_cast<double>(_changeEuler[i]) * increments, 360.0));
    }
    Vector3 offset = _folded + _changeEuler * eased;
    switch (_kind) {
        case Kind::EulerNumbers: {
            // Euler order: yaw * pitch * roll, each axis turned on from its start.
            Quaternion yaw = offset.y != 0.0f ? _startYaw * Quaternion::AngleAxis(offset.y, Vector3::Up()) : _startYaw;
            Quaternion pitch = offset.x != 0.0f ? _startPitch * Quaternion::AngleAxis(offset.x, Vector3::Right()) : _startPitch;
            Quaternion roll = offset.z != 0.0f ? _startRoll * Quaternion::AngleAxis(offset.z, Vector3::Forward()) : _startRoll;
            _setter(yaw * pitch * roll);
            break;
        }
        // The side of the product decides the axes: behind _start the turn is about the object's
        // own axes, in front of it about the outer ones.
        case Kind::LocalAxisAdd: _setter(_start * Quaternion::Euler(offset)); break;
        case Kind::WorldAxisAdd: _setter(Quaternion::Euler(offset) * _start); break;
        case Kind::ShortestWay: break;
    }
}

float RotateTween::Distance() const {
    // In degrees; the Euler kinds count their largest single axis, so a change of (0, 720, -90)
    // gives 720.
    if (_kind == Kind::ShortestWay) return std::fabs(_angle);
    return std::fmax(std::fabs(_changeEuler.x), std::fmax(std::fabs(_changeEuler.y), std::fabs(_changeEuler.z)));
}

} // namespace engine
