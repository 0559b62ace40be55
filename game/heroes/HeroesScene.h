#pragma once
// The heroes' scene builder: the joystick's input manager, the roster and the pub's recruitment screen on their
// save slots, the layer table, the party's stats and tuning, the unit templates, the party movement (the world's
// builder gives it its world), auto-targeting, the joystick's touch source, the camera rig and the report's
// "party" section.
#include "engine/core/Handle.h"
#include "foundation/GameSceneRoot.h"
#include "heroes/PartyContent.h"

class CharacterControlInputManager;
class CharacterRecruitmentMenu;
class CharactersManager;
class CharactersInteractionManager;
class CharactersMovementManager;
class GameManager;
class UiRoot;
namespace Zubaris::Utilities {
class CameraFollow;
}

class HeroesScene {
public:
    /// Cards of the pub's recruitment screen.
    static constexpr int PubCardCount = 3;

    struct Objects {
        engine::Handle<CharactersManager> roster;
        engine::Handle<CharacterRecruitmentMenu> pub;
        engine::Handle<CharacterControlInputManager> input;
        engine::Handle<CharactersMovementManager> movement;
        engine::Handle<CharactersInteractionManager> interaction;
        engine::Handle<Zubaris::Utilities::CameraFollow> camera;
        /// The tuning it was built with (the world's builder reads the start points and the test ground).
        PartySettings party;
    };

    /// On the foundation's objects, with the content's heroes and tuning (heroes.json, party.json, layers.json,
    /// units/, camera.json). With `ui` the pub's screen (pub.json) and the new-hero menu are laid out in it.
    static Objects Build(const GameSceneRoot::Objects& foundation, UiRoot* ui = nullptr);
    /// Around a roster made elsewhere, with the given tuning (the layer table must be loaded already).
    static Objects Build(CharactersManager& roster, const PartySettings& party);
    /// The game root's gameplay state switches this joystick's input.
    static void ConnectInput(GameManager& game, CharacterControlInputManager& input);
};
