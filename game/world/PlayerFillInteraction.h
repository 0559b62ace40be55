#pragma once
// A ring that fills while a hero stands in its interaction area and empties when the hero leaves: on
// reaching full it raises OnFillCompleted, on reaching empty OnUnfillCompleted. The ring shows the progress
// through its material's arc property (360 degrees of arc left open when empty, none when full).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

class Character;
class PlayerInteractionArea;

class PlayerFillInteraction : public engine::Component {
public:
    static constexpr const char* FillProperty = "_Arc2";

    engine::Handle<PlayerInteractionArea> interactionArea;
    engine::Handle<engine::SpriteRenderer> fill;
    float fillTime = 1.0f;    ///< [Units: s] empty to full
    float unloadTime = 0.5f;  ///< [Units: s] full to empty
    engine::Event<> OnFillCompleted;
    engine::Event<> OnUnfillCompleted;

    /// Progress back to 0.
    void ClearFill();
    float Progress() const { return _lerpT; }
    bool IsFilling() const { return _filling; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowProgress();

    float _lerpT = 0.0f;
    bool _filling = false;
    int _fillShaderProperty = -1;
    engine::Handle<PlayerInteractionArea> _listeningTo;
};
