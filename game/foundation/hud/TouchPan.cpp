/*
 * Moves its object each frame while the button is held, by the vector from the pointer back to
 * where the press began.
 */
#include "foundation/hud/TouchPan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void TouchPan::OnStart() { _connectedRectTransform.Reset(engine::ui::RectTransform::Find(GetGameObject())); }

void TouchPan::Update() {
    engine::Vector3 pointer = engine::Input::MousePosition();
    // Set once per press, so the offset is applied again every frame: held 10 px right of the
    // start at speed 1, x falls by 10 a frame until xLimits stops it.
    if (engine::Input::GetMouseButtonDown(0)) _touchStart = {pointer.x, pointer.y};
    if (engine::Input::GetMouseButton(0)) Pan(_touchStart - engine::Vector2(pointer.x, pointer.y));
}

void TouchPan::Pan(engine::Vector2 direction) {
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.LocalPosition();
    p.x = xLimits.Clamp(p.x + direction.x * panSpeed);
    p.y = yLimits.Clamp(p.y + direction.y * panSpeed);
    t.SetLocalPosition(p);
}
