#pragma once
// The look and tuning of the scene's pooled effects, read from content/effects.json: one particle template
// per particle kind, the sound service's sources and clips, and the floating texts.
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleModules.h"
#include "engine/audio/PlaceholderSounds.h"
#include "foundation/ParticleType.h"

struct ParticleTemplateSettings {
    ParticleType type = ParticleType::None;
    int poolSize = 5;           ///< effects built up front [Limit: >= 1]
    bool dynamicPool = true;    ///< the pool grows past poolSize when every effect is playing
    float duration = 0.3f;      ///< [Units: s] emission time [Limit: > 0]
    int burst = 20;             ///< particles emitted at the start [Limit: >= 0]
    float rate = 0.0f;          ///< particles per second while emitting [Limit: >= 0]
    engine::ParticleRange lifetime{0.4f, 0.7f};  ///< [Units: s] [Limit: > 0]
    engine::ParticleRange speed{2.0f, 4.0f};     ///< [Units: m/s]
    engine::ParticleRange size{0.15f, 0.3f};     ///< [Units: m]
    engine::Color color = engine::Color::White();
    engine::ParticleShapeType shape = engine::ParticleShapeType::Sphere;
    float radius = 0.3f;        ///< [Units: m]
    float gravity = 0.0f;       ///< times 9.81 m/s^2 downwards
};

struct SoundSettings {
    int sourceCount = 6;  ///< [Limit: >= 1]
    engine::PlaceholderSound littleClick = engine::PlaceholderSound::Click;
    engine::PlaceholderSound bigClick = engine::PlaceholderSound::BigClick;
    engine::PlaceholderSound countdownCount = engine::PlaceholderSound::Countdown;
    engine::PlaceholderSound confetti = engine::PlaceholderSound::Confetti;
    std::vector<engine::PlaceholderSound> canHit{engine::PlaceholderSound::Hit};
    std::vector<engine::PlaceholderSound> canDrop{engine::PlaceholderSound::Drop};
    std::vector<engine::PlaceholderSound> pickup{engine::PlaceholderSound::Pop};
};

struct FlyingMessageSettings {
    int poolSize = 20;  ///< [Limit: >= 1]
    engine::Vector3 showOffset;
    std::string defaultText = "+1";
    float flyDuration = 1.0f;     ///< [Units: s] [Limit: > 0]
    float fadeDuration = 0.5f;    ///< [Units: s] [Limit: >= 0]
    float fadeStartDelay = 0.5f;  ///< [Units: s] [Limit: >= 0]
    int fontSize = 40;            ///< [Limit: 1..500]
    float characterSize = 0.05f;  ///< world units per font pixel / 10 [Limit: > 0]
    engine::Color color = engine::Color::White();
};

struct EffectsContent {
    std::vector<ParticleTemplateSettings> particles;
    SoundSettings sound;
    FlyingMessageSettings messages;

    static constexpr const char* DefaultFile = "effects.json";

    /// Checks the data: every field's range, particle kinds known, not `None` and not twice (errors name
    /// the file and field). True when there was no error.
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, EffectsContent& out,
                     std::vector<std::string>& errors);
    /// Loads the file; a broken one is logged and gives the built-in defaults without particle templates.
    static EffectsContent Load(const std::string& relativePath = DefaultFile);
};
