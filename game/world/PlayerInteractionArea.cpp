/*
 * Turns trigger contacts into one current interactor, with a colour change, a subclass hook and an
 * event for both entering and leaving. Contacts pass through CharacterOf first, so other objects
 * change nothing. Walking out and being disabled both end the interaction, but in a different
 * order.
 */
#include "world/PlayerInteractionArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "heroes/Character.h"
#include "world/SharedProperties.h"

Character* PlayerInteractionArea::CharacterOf(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    // The layer tested is that of the collider's own object, not of the character above it.
    if (!engine::LayerMask::Contains(SharedProperties::PlayerLayerMask(), object.Layer())) return nullptr;
    return other.GetComponentInParent<Character>();
}

void PlayerInteractionArea::ChangeColor(engine::Color color) {
    for (const auto& sprite : glowingSprites)
        if (engine::SpriteRenderer* s = sprite.Get()) s->SetColor(color);
    for (const auto& text : glowingTexts)
        if (engine::ui::Text* t = text.Get()) t->SetColor(color);
}

void PlayerInteractionArea::OnTriggerEnter(engine::Collider& other) {
    Character* character = CharacterOf(other);
    if (character == nullptr) return;
    // The latest hero to enter takes over as interactor.
    _interactorPlayer.Reset(character);
    ChangeColor(playerInteractingColor);
    OnCharacterEnter(*character);
    OnCharacterEnterEvent.Raise(*character);
}

void PlayerInteractionArea::OnTriggerExit(engine::Collider& other) {
    Character* character = CharacterOf(other);
    // If A enters and then B, A leaving is ignored because B is now the interactor; B leaving ends
    // the interaction.
    if (character == nullptr || character != _interactorPlayer.Get()) return;
    Leave(*character);
}

void PlayerInteractionArea::OnDisable() {
    // Switched off with someone inside: the exit is heard while the interactor is still set.
    if (Character* character = _interactorPlayer.Get()) {
        OnCharacterExit(*character);
        OnCharacterExitEvent.Raise(*character);
        _interactorPlayer.Reset();
        ChangeColor(idleColor);
    }
}

void PlayerInteractionArea::Leave(Character& character) {
    // Cleared before the hook and the event, so InteractorPlayer() is already null for them here,
    // unlike in OnDisable; they should use the character passed in.
    _interactorPlayer.Reset();
    ChangeColor(idleColor);
    OnCharacterExit(character);
    OnCharacterExitEvent.Raise(character);
}
