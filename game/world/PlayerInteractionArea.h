#pragma once
// A trigger area that notices a hero walking in and out: the hero that entered becomes its interactor, its
// glowing sprites and texts change colour while someone stands in it, and subclasses and listeners hear
// of the enter and the exit. Only colliders on the heroes' layers count.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

class Character;

class PlayerInteractionArea : public engine::Component {
public:
    engine::Event<Character&> OnCharacterEnterEvent;
    engine::Event<Character&> OnCharacterExitEvent;
    std::vector<engine::Handle<engine::SpriteRenderer>> glowingSprites;
    std::vector<engine::Handle<engine::ui::Text>> glowingTexts;
    engine::Color idleColor = engine::Color::White();
    engine::Color playerInteractingColor{0.35f, 1.0f, 0.45f, 1.0f};

    /// The hero standing in the area (null when none).
    Character* InteractorPlayer() const { return _interactorPlayer.Get(); }
    /// Paints every glowing sprite and text.
    virtual void ChangeColor(engine::Color color);

protected:
    virtual void OnCharacterEnter(Character& /*character*/) {}
    virtual void OnCharacterExit(Character& /*character*/) {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    /// The character of a contact on a hero layer (null for anything else).
    static Character* CharacterOf(engine::Collider& other);
    void Leave(Character& character);

    engine::Handle<Character> _interactorPlayer;
};
