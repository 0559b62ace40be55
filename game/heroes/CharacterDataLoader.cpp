/*
 * Turns a hero definition document into a HeroCatalogue and installs it in the roster. Load passes
 * Read to ContentFile::Load; Read goes through the rarities, then the heroes, filling a local
 * catalogue and carrying on past a bad entry so that one run can report several problems. The
 * caller's catalogue is assigned only once the root reader has no errors, so a failed read leaves
 * it as it was. Load then carries saved progress over from the roster's present definitions before
 * replacing them.
 */
#include "heroes/CharacterDataLoader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/ContentReader.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "heroes/CharactersManager.h"
#include "heroes/HeroTypeNames.h"

using Kelvo::StatsController::Stat;
using Kelvo::StatsController::StatType;

namespace {

// The index of a name is cast straight to CharacterRarity and also picks the slot in
// characterRarityDatas, so this order has to match the enum.
constexpr std::string_view RarityNames[] = {"Common", "Rare", "Epic", "Legendary"};

struct StatName {
    std::string_view name;
    StatType type;
};
// Each entry names its StatType explicitly, so the order here is free. A stat missing from this
// table cannot be given in the content.
constexpr StatName StatNames[] = {
    {"MaxHealth", StatType::MaxHealth},       {"MovementSpeed", StatType::MovementSpeed},
    {"Acceleration", StatType::Acceleration}, {"Damage", StatType::Damage},
    {"CritChance", StatType::CritChance},     {"CritDamageMultiplier", StatType::CritDamageMultiplier},
    {"DamageReduction", StatType::DamageReduction}};

// Keeps the order of StatNames, because ReadHero uses an index into this list to look up the same
// entry there.
std::vector<std::string_view> StatNameList() {
    std::vector<std::string_view> names;
    for (const StatName& s : StatNames) names.push_back(s.name);
    return names;
}

void ReadRarity(engine::ContentReader& r, int index, CharacterRarityData& out) {
    int rarity = r.EnumValue("rarity", RarityNames);
    // A negative value means no name matched, and is not compared. Entry 1 saying "Epic" reads as
    // 2, which differs from 1, so the message asks for Rare.
    if (rarity >= 0 && rarity != index) {
        r.AddError("rarity", "entry " + std::to_string(index) + " must be " + std::string(RarityNames[index]) +
                                 " (rarities follow their order)");
    }
    out.rarityName = r.StringRequired("rarityName");
    out.rarityColor = ContentColorReader::Read(r, "rarityColor", out.rarityColor);
    out.cardFillBacgroundColor = ContentColorReader::Read(r, "cardFillBacgroundColor", out.cardFillBacgroundColor);
    out.pubRecruitWeight = r.IntRequired("pubRecruitWeight", engine::ContentLimit::Between(1, 1000000));
    out.characterCardBackground = r.StringRequired("characterCardBackground");
    out.newHeroMenuTag = r.StringRequired("newHeroMenuTag");
    out.selectionButtonBackground = r.StringRequired("selectionButtonBackground");
    out.trainingCardBackground = r.StringRequired("trainingCardBackground");
    r.RejectUnknownFields();
}

void ReadHero(engine::ContentReader& r, const std::vector<std::string_view>& statNames, CharacterData& out) {
    int type = r.EnumValue("type", HeroTypeNames::All());
    // The index in HeroTypeNames::All() becomes the enum value, so that list has to follow the
    // order of ECharacterType.
    out.characterType = type >= 0 ? static_cast<ECharacterType>(type) : ECharacterType::None;
    out.characterName = r.StringRequired("characterName");
    int rarity = r.EnumValue("rarity", RarityNames);
    if (rarity >= 0) out.rarity = static_cast<CharacterRarity>(rarity);
    out.characterPic = r.StringRequired("portrait");
    out.prefab = r.StringRequired("unitTemplate");
    out.selectionMenuPrefab = r.StringRequired("menuModel");
    // Both increments are optional, with 10 and 5 as defaults; they count per level above the
    // first, so a level 4 hero with the defaults gains 30 health and 15 damage.
    out.hpIncreaseOnLevelUp = r.Int("hpIncreaseOnLevelUp", 10, engine::ContentLimit::Between(0, 1000000));
    out.dmgIncreaseOnLevelUp = r.Int("dmgIncreaseOnLevelUp", 5, engine::ContentLimit::Between(0, 1000000));
    for (engine::ContentReader& s : r.Array("stats")) {
        int index = s.EnumValue("statType", std::span<const std::string_view>(statNames));
        float base = s.FloatRequired("baseValue", engine::ContentLimit::Between(0, 10000000));
        s.RejectUnknownFields();
        // Skipped only after baseValue and the unknown fields were checked, so an entry with a bad
        // name still gets its other problems reported.
        if (index < 0) continue;
        StatType statType = StatNames[index].type;
        // The first entry for a stat is kept; a repeat is an error and never reaches
        // templateStats.
        if (out.GetTemplateStat(statType) != nullptr) {
            s.AddError("statType", "a second " + std::string(StatNames[index].name) + " stat");
            continue;
        }
        out.templateStats.emplace_back(statType, base);
    }
    // The range above lets a base value of 0 through, which suits stats such as CritChance. These
    // two must be present and positive, so a Damage of 0 is caught here.
    for (StatType required : {StatType::MaxHealth, StatType::Damage}) {
        const Stat* stat = out.GetTemplateStat(required);
        if (stat == nullptr || stat->BaseValue() <= 0.0f) {
            r.AddError("stats", required == StatType::MaxHealth ? "needs a MaxHealth stat above 0"
                                                                : "needs a Damage stat above 0");
        }
    }
    r.RejectUnknownFields();
}

} // namespace

bool CharacterDataLoader::Read(const engine::OrderedJson& json, const std::string& fileName, HeroCatalogue& out,
                               std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    HeroCatalogue result;

    std::vector<engine::ContentReader> rarities = root.Array("rarities");
    // The Has test keeps an absent array from producing a count message.
    if (root.Has("rarities") && rarities.size() != static_cast<size_t>(CharacterRarityCount)) {
        root.AddError("rarities", "expected 4 entries (Common, Rare, Epic, Legendary), found " + std::to_string(rarities.size()));
    }
    // Bounded by both sizes: with six entries only the first four are read, with three the last
    // slot keeps its defaults. Either way the count error above makes the read fail.
    for (size_t i = 0; i < rarities.size() && i < static_cast<size_t>(CharacterRarityCount); ++i) {
        ReadRarity(rarities[i], static_cast<int>(i), result.rarities.characterRarityDatas[i]);
    }

    const std::vector<std::string_view> statNames = StatNameList();
    std::array<bool, CharacterTypeCount> seen{};
    std::array<int, CharacterRarityCount> perRarity{};
    for (engine::ContentReader& h : root.Array("heroes")) {
        CharacterData data;
        ReadHero(h, statNames, data);
        int type = static_cast<int>(data.characterType);
        // The hero has been read in full by now, so its other fields were checked, but without a
        // known type it has no slot in seen.
        if (!IsKnownCharacterType(type)) continue;
        if (seen[type]) {
            h.AddError("type", "a second definition of " + std::string(HeroTypeNames::Name(data.characterType)));
            continue;
        }
        seen[type] = true;
        ++perRarity[static_cast<int>(data.rarity)];
        result.characterDatas.push_back(std::move(data));
    }
    // Without the Has test, a document with no heroes field would get one message per hero type
    // here, and one per rarity in the next loop.
    for (int t = 0; t < CharacterTypeCount; ++t) {
        if (!seen[t] && root.Has("heroes")) root.AddError("heroes", "no definition of " + std::string(HeroTypeNames::Name(static_cast<ECharacterType>(t))));
    }
    for (int r = 0; r < CharacterRarityCount; ++r) {
        if (perRarity[r] == 0 && root.Has("heroes")) root.AddError("heroes", "no " + std::string(RarityNames[r]) + " hero");
    }
    root.RejectUnknownFields();

    if (!root.Ok()) {
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return false;
    }
    // Types are unique by now, so comparing the type alone gives one fixed order, whatever the
    // order in the content.
    std::sort(result.characterDatas.begin(), result.characterDatas.end(),
              [](const CharacterData& a, const CharacterData& b) { return a.characterType < b.characterType; });
    out = std::move(result);
    return true;
}

bool CharacterDataLoader::Load(CharactersManager& roster, const std::string& relativePath) {
    HeroCatalogue loaded;
    if (!ContentFile::Load(relativePath, "the hero definitions were", loaded, &CharacterDataLoader::Read)) return false;
    // Has to run before the roster's vector is replaced, since the progress is read from the old
    // definitions. A type the roster did not have keeps the savedData it was loaded with.
    for (CharacterData& data : loaded.characterDatas) {
        if (const CharacterData* old = roster.GetCharacterDataFromType(data.characterType)) data.savedData = old->savedData;
    }
    // The old elements are destroyed here, so a CharacterData pointer taken from the roster's
    // vector earlier must be fetched again after a load.
    roster.characterDatas = std::move(loaded.characterDatas);
    roster.rarities = loaded.rarities;
    return true;
}
