#pragma once
// One floating text ("+1", "LEVEL UP!", damage numbers): shown at a point, it turns to the camera, rises two
// units and fades, then goes back to the manager's pool (a message outside a pool hides instead).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "foundation/PoolObject.h"

namespace engine {
class TextMesh;
class SpriteRenderer;
class Transform;
}

namespace Zubaris::Utilities {

class FlyingMessage : public engine::Component, public PoolObject {
public:
    engine::Handle<engine::TextMesh> textMesh;
    engine::Handle<engine::SpriteRenderer> background;  ///< optional
    float fadeDuration = 0.5f;    ///< [Units: s]
    float fadeStartDelay = 0.5f;  ///< [Units: s]
    float flyDuration = 1.0f;     ///< [Units: s] [Limit: > 0]
    bool isPlaying = false;
    float backgroundOrgAlpha = 1.0f;
    /// The camera the text turns to; taken from the scene's main camera when first shown.
    engine::Handle<engine::Transform> lookAt;

    void Show(const std::string& text, engine::Vector3 pos, engine::Color c, float scale);
    void Show(const std::string& text, engine::Vector3 pos, float scale);
    void Show(engine::Vector3 pos, float scale);

    void OnPoolSpawn() override {}
    void OnPoolRelease() override;

private:
    void Initialize();
    void Play(engine::Vector3 pos, float scale);
    void OnFlyCompleted();
    void KillTweens();

    bool _initialized = false;
    // The show's three tweens, kept so that a reuse stops them without a search of every tween.
    engine::Tween _rise;
    engine::Tween _textFade;
    engine::Tween _backgroundFade;
};

} // namespace Zubaris::Utilities
