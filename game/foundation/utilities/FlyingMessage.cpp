/*
 * Plays one floating text from show to hide. The Show overloads set colour, then text, and end in
 * Play, which stops leftover tweens, places and turns the object, and starts a rise and the
 * delayed fades. The end of the rise, not of the fades, finishes the show: a pooled message is
 * released to the manager, one outside a pool is deactivated.
 */
#include "foundation/utilities/FlyingMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "foundation/utilities/FlyingMessageManager.h"

namespace Zubaris::Utilities {

namespace {
// How far the text comes forward towards the camera, so it is not hidden in what it rises from.
constexpr float TowardsCamera = 0.2f;
constexpr float RiseHeight = 2.0f;
} // namespace

void FlyingMessage::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (lookAt.Get() == nullptr)
        if (engine::Camera* camera = engine::Camera::Main()) lookAt.Reset(&camera->GetTransform());
    // Read once, before the first fade lowers it, so that each later show can restore the
    // background's own alpha.
    if (engine::SpriteRenderer* back = background.Get()) backgroundOrgAlpha = back->GetColor().a;
}

void FlyingMessage::Show(const std::string& text, engine::Vector3 pos, engine::Color c, float scale) {
    // The colour must be set before Play, which reads it back from the mesh and forces alpha to 1,
    // so the alpha of `c` has no effect.
    if (engine::TextMesh* mesh = textMesh.Get()) mesh->SetColor(c);
    Show(text, pos, scale);
}

void FlyingMessage::Show(const std::string& text, engine::Vector3 pos, float scale) {
    if (engine::TextMesh* mesh = textMesh.Get()) mesh->SetText(text);
    Show(pos, scale);
}

void FlyingMessage::Show(engine::Vector3 pos, float scale) {
    // A message outside the pool deactivated itself when its last rise ended, so it has to be
    // woken before it can play again.
    if (IndexInPool() == -1) GetGameObject().SetActive(true);
    Initialize();
    Play(pos, scale);
}

void FlyingMessage::KillTweens() {
    // A reused message may still carry the fades of its last show (they can outlast the rise).
    _rise.Kill();
    _textFade.Kill();
    _backgroundFade.Kill();
}

void FlyingMessage::Play(engine::Vector3 pos, float scale) {
    KillTweens();
    isPlaying = true;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(pos);
    if (engine::Transform* camera = lookAt.Get()) {
        // The text reads from the side its forward axis points away from: point it away from the camera,
        // then bring it a little towards the camera.
        engine::Vector3 toCamera = camera->Position() - pos;
        // With the camera practically at the point there is no direction to face, so rotation and
        // position stay as they are.
        if (toCamera.SqrMagnitude() > 1e-8f) {
            transform.SetRotation(engine::Quaternion::LookRotation(-toCamera, engine::Vector3::Up()));
            transform.SetPosition(pos + toCamera.Normalized() * TowardsCamera);
        }
    }
    transform.SetLocalScale(engine::Vector3::One() * scale);

    // The goal is measured from the requested point, not from the place shifted towards the
    // camera: pos.y 1 ends at 3.
    _rise = engine::Tweens::MoveY(transform, pos.y + RiseHeight, flyDuration).OnComplete([this] { OnFlyCompleted(); });

    if (engine::TextMesh* mesh = textMesh.Get()) {
        engine::Color c = mesh->GetColor();
        // An earlier fade may have left the text transparent.
        c.a = 1.0f;
        mesh->SetColor(c);
        // The tween callbacks hold a handle and check it on each call, since the mesh may be gone
        // before the fade ends.
        engine::Handle<engine::TextMesh> handle(mesh);
        _textFade = engine::Tweens::ToAlpha([handle] { return handle.Get() != nullptr ? handle.Get()->GetColor() : engine::Color(); },
                                [handle](engine::Color v) {
                                    if (engine::TextMesh* m = handle.Get()) m->SetColor(v);
                                },
                                0.0f, fadeDuration)
            .SetDelay(fadeStartDelay)
            .SetTarget(static_cast<const engine::Object*>(this));
    }
    if (engine::SpriteRenderer* back = background.Get()) {
        engine::Color c = back->GetColor();
        c.a = backgroundOrgAlpha;
        back->SetColor(c);
        engine::Handle<engine::SpriteRenderer> handle(back);
        _backgroundFade = engine::Tweens::ToAlpha([handle] { return handle.Get() != nullptr ? handle.Get()->GetColor() : engine::Color(); },
                                [handle](engine::Color v) {
                                    if (engine::SpriteRenderer* b = handle.Get()) b->SetColor(v);
                                },
                                0.0f, fadeDuration)
            .SetDelay(fadeStartDelay)
            .SetTarget(static_cast<const engine::Object*>(this));
    }
}

void FlyingMessage::OnFlyCompleted() {
    isPlaying = false;
    if (IndexInPool() == -1) {
        GetGameObject().SetActive(false);
        return;
    }
    if (FlyingMessageManager* manager = FlyingMessageManager::Instance()) manager->pool.ReleaseItem(this);
    else GetGameObject().SetActive(false);
}

void FlyingMessage::OnPoolRelease() {
    isPlaying = false;
    KillTweens();
}

} // namespace Zubaris::Utilities
