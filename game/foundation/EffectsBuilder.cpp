/*
 * Turns effect settings into live scene objects: a particle manager, a sound manager and a message
 * manager, each on its own object under the given parent. The one-argument Build loads the content
 * and passes it to the other Build, which creates the objects, fills the components' public fields
 * and returns plain pointers to them. The pointers own nothing, so they are good only while the
 * scene objects exist. Pooled effects and texts are described by prefabs whose setup functions
 * carry their own copy of the settings, so the content can be dropped once Build returns.
 */
#include "foundation/EffectsBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "foundation/FoundationTypeNames.h"
#include "foundation/ParticlePoolObject.h"
#include "foundation/utilities/FlyingMessageManager.h"
#include "foundation/utilities/FollowTarget.h"
#include "foundation/utilities/ParticleManager.h"
#include "foundation/utilities/SoundManager.h"

namespace {

// Keeps the order of the list and its repeats: a sound named twice gives two entries, and an empty
// list gives an empty clip list.
Zubaris::Utilities::AudioClipList ClipList(const std::vector<engine::PlaceholderSound>& sounds) {
    Zubaris::Utilities::AudioClipList list;
    for (engine::PlaceholderSound sound : sounds) list.clips.push_back(engine::PlaceholderSounds::Get(sound));
    return list;
}

} // namespace

engine::Prefab EffectsBuilder::ParticleTemplate(const ParticleTemplateSettings& s) {
    const int typeIndex = static_cast<int>(s.type);
    std::string name = "Particle";
    auto names = FoundationTypeNames::ParticleTypeNames();
    // The enum value indexes the name table directly, so it is checked against both ends first.
    // With the table's ten names, value 2 gives "MeleeHit", while 10 or a negative value keeps
    // "Particle".
    if (typeIndex >= 0 && typeIndex < static_cast<int>(names.size())) name = std::string(names[static_cast<size_t>(typeIndex)]);
    // The settings are captured by value because the prefab keeps this function. A reference would
    // dangle after the one-argument Build, whose loaded content is a temporary.
    return engine::Prefab(name, [s](engine::GameObject& root) {
        auto& particle = root.AddComponent<engine::ParticleSystem>();
        engine::ParticleMainModule& main = particle.Main();
        // Effects are one-shot: with looping on, the system would not reach the end that the stop
        // action below reacts to.
        main.loop = false;
        main.playOnAwake = true;
        main.startLifetime = s.lifetime;
        main.startSpeed = s.speed;
        main.startSize = s.size;
        main.startColor = s.color;
        main.gravityModifier = s.gravity;
        // World space: an effect that rides on a unit leaves its older particles behind, as sparks do.
        main.simulationSpace = engine::ParticleSimulationSpace::World;
        main.stopAction = engine::ParticleStopAction::Callback;
        particle.SetDuration(s.duration);
        engine::ParticleEmissionModule& emission = particle.Emission();
        emission.rateOverTime = s.rate;
        emission.bursts.clear();
        // A burst of 0 adds no entry, so the rate alone emits. With the defaults, burst 20 and
        // rate 0, there is one entry at time 0 and nothing follows it.
        if (s.burst > 0) emission.bursts.push_back(engine::ParticleBurst{0.0f, s.burst, 1, 0.01f, 1.0f});
        engine::ParticleShapeModule& shape = particle.Shape();
        shape.shapeType = s.shape;
        shape.radius = s.radius;
        engine::ParticleColorOverLifetimeModule& fade = particle.ColorOverLifetime();
        fade.enabled = true;
        // Every effect fades out over its particles' life.
        fade.start = engine::Color::White();
        // Both ends are white and differ only in alpha, so the fade adds no tint of its own to the
        // start colour.
        fade.end = engine::Color(1, 1, 1, 0);
        auto& pooled = root.AddComponent<ParticlePoolObject>();
        pooled.particleType = s.type;
        auto& follow = root.AddComponent<Zubaris::Utilities::FollowTarget>();
        // The follow component sits on the same object as the pool component, so the two share one
        // lifetime and the link needs no lookup later.
        pooled.followTarget.Reset(&follow);
    });
}

// Text and behaviour are put on one object, and the message gets a handle to the text mesh it
// works on. The text mesh must therefore be added first.
engine::Prefab EffectsBuilder::MessageTemplate(const FlyingMessageSettings& s) {
    return engine::Prefab("FlyingMessage", [s](engine::GameObject& root) {
        auto& text = root.AddComponent<engine::TextMesh>();
        text.SetFontSize(s.fontSize);
        text.SetCharacterSize(s.characterSize);
        text.SetColor(s.color);
        text.SetAnchor(engine::TextAnchor::MiddleCenter);
        auto& message = root.AddComponent<Zubaris::Utilities::FlyingMessage>();
        message.textMesh.Reset(&text);
        message.flyDuration = s.flyDuration;
        message.fadeDuration = s.fadeDuration;
        message.fadeStartDelay = s.fadeStartDelay;
    });
}

EffectsBuilder::Objects EffectsBuilder::Build(engine::Transform* parent) { return Build(EffectsContent::Load(), parent); }

EffectsBuilder::Objects EffectsBuilder::Build(const EffectsContent& content, engine::Transform* parent) {
    Objects objects;
    engine::GameObject& particlesObject = engine::GameObject::Create("ParticleManager", parent);
    auto& particles = particlesObject.AddComponent<Zubaris::Utilities::ParticleManager>();
    for (const ParticleTemplateSettings& settings : content.particles) {
        // A fresh reference for each pass; don't keep it across passes, since adding another entry
        // may move the earlier ones.
        auto& data = particles.spawnData.emplace_back();
        data.type = settings.type;
        // Must be set before the pool's root is created below, because the root takes its name
        // from the prefab: "MeleeHit" gives "MeleeHitPool".
        data.pool.prefab = ParticleTemplate(settings);
        // With a dynamic pool this is the number built up front and not a cap; with a fixed pool
        // it is also the limit.
        data.pool.maximumInstances = settings.poolSize;
        data.pool.instantiateAllAtInitialize = true;
        data.pool.dynamicSize = settings.dynamicPool;
        data.pool.root.Reset(
            &engine::GameObject::Create(data.pool.prefab.Name() + "Pool", &particlesObject.GetTransform()).GetTransform());
    }
    objects.particles = &particles;

    engine::GameObject& soundObject = engine::GameObject::Create("SoundManager", parent);
    auto& sound = soundObject.AddComponent<Zubaris::Utilities::SoundManager>();
    engine::GameObject& sources = engine::GameObject::Create("AudioSources", &soundObject.GetTransform());
    sound.audioSourcePool.Reset(&sources.GetTransform());
    // The default count of 6 creates "AudioSource 0" to "AudioSource 5", all children of the
    // pool's root object.
    for (int i = 0; i < content.sound.sourceCount; ++i) {
        auto& source = engine::GameObject::Create("AudioSource " + std::to_string(i), &sources.GetTransform())
                           .AddComponent<engine::AudioSource>();
        sound.audioSources.emplace_back(&source);
        // The first source doubles as the sound manager's prefab. A count of 0 would leave it
        // unset, which is why EffectsContent::Read asks for at least 1.
        if (i == 0) sound.prefab.Reset(&source);
    }
    sound.littleClickSound = engine::PlaceholderSounds::Get(content.sound.littleClick);
    sound.bigClickSound = engine::PlaceholderSounds::Get(content.sound.bigClick);
    sound.countdownCountSound = engine::PlaceholderSounds::Get(content.sound.countdownCount);
    sound.confetti = engine::PlaceholderSounds::Get(content.sound.confetti);
    sound.canHit = ClipList(content.sound.canHit);
    sound.canDrop = ClipList(content.sound.canDrop);
    sound.pickup = ClipList(content.sound.pickup);
    objects.sound = &sound;

    engine::GameObject& messagesObject = engine::GameObject::Create("FlyingMessageManager", parent);
    auto& messages = messagesObject.AddComponent<Zubaris::Utilities::FlyingMessageManager>();
    messages.pool.prefab = MessageTemplate(content.messages);
    messages.pool.maximumInstances = content.messages.poolSize;
    messages.pool.instantiateAllAtInitialize = true;
    // Unlike the particle pools, this one takes no choice from the content: it can grow, so the
    // configured size is only the starting number.
    messages.pool.dynamicSize = true;
    messages.pool.root.Reset(&engine::GameObject::Create("FlyingMessagePool", &messagesObject.GetTransform()).GetTransform());
    messages.showOffset = content.messages.showOffset;
    messages.defaultText = content.messages.defaultText;
    objects.messages = &messages;
    return objects;
}
