/*
 * Reads the effect settings from parsed JSON, using the defaults in the settings structs wherever
 * a field is absent. Load hands Read to the shared file loader; Read goes through the particle
 * entries, the sounds and the floating texts in turn. Problems are collected in the readers
 * instead of ending the run, so one pass can report several. The result is built in a local object
 * and moved to the caller only when the root reader is free of errors, so a broken file never
 * leaves half-read settings behind.
 */
#include "foundation/EffectsContent.h"

#include <set>
#include <string_view>

#include "engine/content/ContentReader.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"
#include "foundation/FoundationTypeNames.h"

namespace {

using engine::ContentLimit;

// The position of a name is cast straight to the sound's enum value, so the order here must match
// the enum. A new sound goes at the index equal to its value.
constexpr std::string_view SoundNames[] = {"Click", "BigClick", "Countdown", "Hit", "Drop",
                                           "Pop",   "Whoosh",   "Coin",      "Confetti", "Music"};
// Bound to the shape enum by position in the same way as the sound names.
constexpr std::string_view ShapeNames[] = {"Sphere", "Hemisphere", "Cone", "Box", "Circle"};

// Falls back in two cases: the field is absent, or its name is not in the table, which shows as a
// negative index. "Hit" is at index 3 and becomes the sound with value 3.
engine::PlaceholderSound ReadSound(engine::ContentReader& reader, const char* field, engine::PlaceholderSound fallback) {
    if (!reader.Has(field)) return fallback;
    int value = reader.EnumValue(field, SoundNames);
    return value >= 0 ? static_cast<engine::PlaceholderSound>(value) : fallback;
}

// A list in the file replaces the fallback completely and is not added to it, so an empty list
// means no sounds. Unknown names are reported and left out while the rest keep their order: "Hit",
// "Bang", "Pop" gives the values 3 and 5 and one error.
std::vector<engine::PlaceholderSound> ReadSoundList(engine::ContentReader& reader, const char* field,
                                                    std::vector<engine::PlaceholderSound> fallback) {
    if (!reader.Has(field)) return fallback;
    std::vector<engine::PlaceholderSound> sounds;
    for (const std::string& name : reader.StringList(field)) {
        bool found = false;
        for (size_t i = 0; i < std::size(SoundNames); ++i)
            if (SoundNames[i] == name) {
                sounds.push_back(static_cast<engine::PlaceholderSound>(i));
                found = true;
            }
        if (!found) reader.AddError(field, "\"" + name + "\" is no sound");
    }
    return sounds;
}

// A range is one number (a constant) or [min, max] with min <= max.
engine::ParticleRange ReadRange(engine::ContentReader& reader, const char* field, engine::ParticleRange fallback,
                                ContentLimit limit) {
    if (!reader.Has(field)) return fallback;
    std::vector<float> values = reader.FloatList(field, limit);
    // The size is tested first, so the two elements are never read from a shorter list. Equal ends
    // such as [2, 2] pass; [0.7, 0.4] is refused.
    if (values.size() != 2 || values[0] > values[1]) {
        reader.AddError(field, "expected [min, max] with min <= max");
        return fallback;
    }
    return {values[0], values[1]};
}

// Starts from the struct's defaults and passes each one as the fallback for its own field, so an
// entry needs to name only what differs.
ParticleTemplateSettings ReadParticle(engine::ContentReader& e) {
    ParticleTemplateSettings p;
    int type = e.EnumValue("type", FoundationTypeNames::ParticleTypeNames());
    // An unknown type leaves None in place, and Read then turns the entry away.
    if (type >= 0) p.type = static_cast<ParticleType>(type);
    p.poolSize = e.Int("poolSize", p.poolSize, ContentLimit::AtLeast(1));
    p.dynamicPool = e.Bool("dynamicPool", p.dynamicPool);
    p.duration = e.Float("duration", p.duration, ContentLimit::Above(0));
    p.burst = e.Int("burst", p.burst, ContentLimit::AtLeast(0));
    p.rate = e.Float("rate", p.rate, ContentLimit::AtLeast(0));
    p.lifetime = ReadRange(e, "lifetime", p.lifetime, ContentLimit::Above(0));
    p.speed = ReadRange(e, "speed", p.speed, {});
    p.size = ReadRange(e, "size", p.size, ContentLimit::AtLeast(0));
    p.color = ContentColorReader::Read(e, "color", p.color);
    if (e.Has("shape")) {
        int shape = e.EnumValue("shape", ShapeNames);
        if (shape >= 0) p.shape = static_cast<engine::ParticleShapeType>(shape);
    }
    p.radius = e.Float("radius", p.radius, ContentLimit::AtLeast(0));
    p.gravity = e.Float("gravity", p.gravity, {});
    // This rule spans two fields, so neither field's own limit can express it. Burst 0 with rate
    // 15 passes, as does burst 20 with rate 0; burst 0 with the default rate of 0 fails.
    if (p.burst == 0 && p.rate <= 0.0f) e.AddError("burst", "an effect needs a burst or a rate above 0, or it shows nothing");
    // Stays last, after every known field has been asked for; a new field has to be read above
    // this call.
    e.RejectUnknownFields();
    return p;
}

} // namespace

bool EffectsContent::Read(const engine::OrderedJson& json, const std::string& fileName, EffectsContent& out,
                          std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    EffectsContent result;

    std::set<ParticleType> seen;
    std::vector<engine::ContentReader> entries = root.Array("particles");
    for (engine::ContentReader& entry : entries) {
        ParticleTemplateSettings p = ReadParticle(entry);
        // Tested before the duplicate check, so that two entries without a usable type both get
        // this message and neither is called a second template.
        if (p.type == ParticleType::None) {
            entry.AddError("type", "None has no pool");
            continue;
        }
        // The insertion fails when the type is already in the set, so the first template is kept.
        // The loop carries on so that later entries are checked in the same run.
        if (!seen.insert(p.type).second) {
            entry.AddError("type", "a second template for one particle type (each type has one pool)");
            continue;
        }
        result.particles.push_back(p);
    }

    engine::ContentReader sound = root.Child("sound");
    result.sound.sourceCount = sound.Int("sourceCount", result.sound.sourceCount, ContentLimit::AtLeast(1));
    result.sound.littleClick = ReadSound(sound, "littleClick", result.sound.littleClick);
    result.sound.bigClick = ReadSound(sound, "bigClick", result.sound.bigClick);
    result.sound.countdownCount = ReadSound(sound, "countdownCount", result.sound.countdownCount);
    result.sound.confetti = ReadSound(sound, "confetti", result.sound.confetti);
    result.sound.canHit = ReadSoundList(sound, "canHit", result.sound.canHit);
    result.sound.canDrop = ReadSoundList(sound, "canDrop", result.sound.canDrop);
    result.sound.pickup = ReadSoundList(sound, "pickup", result.sound.pickup);
    sound.RejectUnknownFields();

    engine::ContentReader messages = root.Child("flyingMessages");
    // A reference into the result: each read below writes to it directly, with the field's present
    // value as the fallback.
    FlyingMessageSettings& m = result.messages;
    m.poolSize = messages.Int("poolSize", m.poolSize, ContentLimit::AtLeast(1));
    m.showOffset = ContentVectorReader::Read(messages, "showOffset", m.showOffset);
    m.defaultText = messages.String("defaultText", m.defaultText);
    m.flyDuration = messages.Float("flyDuration", m.flyDuration, ContentLimit::Above(0));
    m.fadeDuration = messages.Float("fadeDuration", m.fadeDuration, ContentLimit::AtLeast(0));
    m.fadeStartDelay = messages.Float("fadeStartDelay", m.fadeStartDelay, ContentLimit::AtLeast(0));
    m.fontSize = messages.Int("fontSize", m.fontSize, ContentLimit::Between(1, 500));
    m.characterSize = messages.Float("characterSize", m.characterSize, ContentLimit::Above(0));
    m.color = ContentColorReader::Read(messages, "color", m.color);
    messages.RejectUnknownFields();
    root.RejectUnknownFields();

    if (!root.Ok()) {
        // Appended, so messages the caller already holds are kept.
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return false;
    }
    out = std::move(result);
    return true;
}

// When the file is broken the defaults remain: EffectsBuilder then makes no particle pools, but
// still six audio sources and a pool of 20 texts.
EffectsContent EffectsContent::Load(const std::string& relativePath) {
    EffectsContent content;
    ContentFile::Load(relativePath, "the effects were", content, &EffectsContent::Read);
    return content;
}
