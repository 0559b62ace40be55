#pragma once
// The party's tuning (content/party.json): the heroes of a new game, the two party stats, the respawn
// countdown pool, movement, the targeting radii and the joystick. Layer names must be in the layer table,
// so the table is loaded first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "heroes/ECharacterType.h"
#include "heroes/InputAxis.h"

namespace engine {
class ContentReader;
}

struct PartySettings {
    enum class InputSource { MultiTouch, Classic };

    std::vector<ECharacterType> defaultSpawnCharacters;
    int unlockedCharacterSlots = 4;  ///< the UnlockedCharacterSlots stat's base [Limit: 1..7]
    float respawnCooldown = 10.0f;   ///< [Units: s] the RespawnCooldown stat's base [Limit: > 0]
    int respawnPoolSize = 7;         ///< countdowns made at start [Limit: >= 1]
    bool respawnPoolDynamic = true;  ///< the pool grows past its size (else it needs at least 7)

    float characterBaseSpeed = 3.5f;   ///< [Units: m/s] [Limit: > 0]
    float targetPointDistance = 1.0f;  ///< [Units: m] [Limit: > 0]
    bool useTimeCheckForPathUpdate = false;
    float pathUpdateInterval = 0.1f;   ///< [Units: s] [Limit: > 0]
    uint32_t obstaclesLayerMask = 0;

    float rangedCheckRadius = 10.0f;  ///< [Units: m] [Limit: > 0]
    float meleeCheckRadius = 5.0f;    ///< [Units: m] [Limit: > 0]
    float checkInterval = 0.25f;      ///< [Units: s] [Limit: > 0]
    uint32_t enemyLayerMask = 0;
    uint32_t resourceLayerMask = 0;

    InputSource inputSource = InputSource::MultiTouch;
    bool considerFingerOverUI = false;
    InputAxis inputType = InputAxis::XZ;
    bool dynamicJoystick = true;
    float joystickDeadzone = 0.1f;       ///< [Limit: 0..1]
    float joystickMaxDistance = 100.0f;  ///< [Units: px] [Limit: > 0]

    /// Start point names of the world's areas (and of the test ground).
    std::string onBoardingStartPoint = "OnBoardingStart";
    std::string firstTownLeaderSpawnPoint = "FirstTownLeaderSpawn";
    /// The flat ground used while the scene has no world areas.
    std::string testGround = "test_ground.json";
};

class PartyContent {
public:
    static constexpr const char* DefaultFile = "party.json";

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, PartySettings& out,
                     std::vector<std::string>& errors);
    /// A missing or broken file logs every problem and leaves `out` as it was (false).
    static bool Load(PartySettings& out, const std::string& relativePath = DefaultFile);
    /// The mask of the named layers; names the layer table lacks are errors of `field`.
    static uint32_t ReadLayerMask(engine::ContentReader& reader, const char* field);
};
