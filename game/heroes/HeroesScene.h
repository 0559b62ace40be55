#pragma once
// Builds the hero side of the game scene around the roster that the game scene root made: the layer table,
// the party's stats and tuning, the unit templates, the party movement with its world, auto-targeting, the
// joystick's touch source, the camera rig and the report's "party" section.
#include "engine/core/Handle.h"
#include "heroes/PartyContent.h"

class CharactersManager;
class CharactersInteractionManager;
class CharactersMovementManager;
class PartyWorld;
namespace Zubaris::Utilities {
class CameraFollow;
}

class HeroesScene {
public:
    struct Objects {
        engine::Handle<CharactersMovementManager> movement;
        engine::Handle<CharactersInteractionManager> interaction;
        engine::Handle<PartyWorld> world;
        engine::Handle<Zubaris::Utilities::CameraFollow> camera;
    };

    /// With the content's tuning (party.json, layers.json, units/, camera.json).
    static Objects Build();
    /// With the given tuning (the layer table must be loaded already).
    static Objects Build(CharactersManager& roster, const PartySettings& party);
};
