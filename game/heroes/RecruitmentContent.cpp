/*
 * Reads the pub's prices, multiplier limit, deal timer and card ranges, and separately checks that
 * a roster can supply a deal. Read looks only at the file and builds a local result, which goes to
 * ContentFile::Finish with `out`. CheckRoster needs the loaded heroes and rarities, so it is a
 * step of its own that the caller runs once they exist.
 */
#include "heroes/RecruitmentContent.h"

#include "engine/content/ContentReader.h"
#include "foundation/ContentFile.h"
#include "foundation/FoundationTypeNames.h"
#include "heroes/CharacterData.h"
#include "heroes/CharacterRarities.h"

using engine::ContentLimit;

namespace {

// Reads one price object, a type and an amount, for each of the four prices. The upper limit of
// 1.0e9 still fits a 32-bit int.
ResourceAmountPair ReadPrice(engine::ContentReader& parent, const char* field) {
    engine::ContentReader r = parent.Child(field);
    ResourceAmountPair price;
    price.collectableType = static_cast<CollectableType>(r.EnumValue("type", FoundationTypeNames::CollectableTypeNames()));
    price.amount = r.IntRequired("amount", ContentLimit::Between(1, 1.0e9));
    r.RejectUnknownFields();
    return price;
}

// Indexed by rarity value, so the order must match CharacterRarity. The names serve both as JSON
// keys and in the error texts.
constexpr const char* RarityFields[CharacterRarityCount] = {"Common", "Rare", "Epic", "Legendary"};

} // namespace

bool RecruitmentContent::Load(RecruitmentContent& out, const std::string& file) {
    return ContentFile::Load(file, "the pub", out, &RecruitmentContent::Read);
}

bool RecruitmentContent::Read(const engine::OrderedJson& json, const std::string& fileName, RecruitmentContent& out,
                              std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    RecruitmentContent result;
    result.defaultRequiredResourceToRecruit = ReadPrice(r, "rollPrice");
    result.defaultRequiredOneMoreTime = ReadPrice(r, "oneMorePrice");
    result.aboveLevel30OneMoreTime = ReadPrice(r, "oneMorePriceAboveLevel30");
    result.secondRollOneMoreTime = ReadPrice(r, "lastCardPrice");
    result.multiplierOptions = r.IntRequired("multiplierOptions", ContentLimit::Between(1, 3));
    result.heroSwitchTime = r.FloatRequired("heroSwitchTime", ContentLimit::Above(0));
    engine::ContentReader amounts = r.Child("cardAmounts");
    for (int i = 0; i < CharacterRarityCount; ++i) {
        std::vector<int> range = amounts.IntList(RarityFields[i], ContentLimit::Between(1, 1.0e6));
        // The size is tested first, so range[0] and range[1] are read only when both exist. [2, 9]
        // passes and deals 2 to 8 cards; [5, 5] fails, since with max excluded it holds no number.
        if (range.size() != 2 || range[0] >= range[1]) {
            amounts.AddError(RarityFields[i], "needs [min, max] with min below max (max itself is never dealt)");
            continue;
        }
        result.cardAmounts[static_cast<size_t>(i)] = {range[0], range[1]};
    }
    amounts.RejectUnknownFields();
    return ContentFile::Finish(r, result, out, errors);
}

bool RecruitmentContent::CheckRoster(const std::vector<CharacterData>& heroes, const CharacterRarities& rarities,
                                     std::vector<std::string>& errors) {
    // Errors may already hold lines from other checks; comparing with this size makes the result
    // depend only on lines added here.
    const size_t before = errors.size();
    int legendary = 0, rareOrEpic = 0;
    for (const CharacterData& hero : heroes) {
        if (hero.rarity == CharacterRarity::Legendary) ++legendary;
        // Rare and Epic share one counter: two of a kind or one of each both satisfy the deal.
        if (hero.rarity == CharacterRarity::Rare || hero.rarity == CharacterRarity::Epic) ++rareOrEpic;
    }
    // No check returns early, so all shortages show at once. One Legendary, one Rare and five
    // Common heroes pass here and fail only the Rare or Epic check, with a count of 1.
    if (heroes.size() < 3) errors.push_back("the pub deals three different heroes: the roster has " + std::to_string(heroes.size()));
    if (legendary < 1) errors.push_back("the pub's bonus deal needs a Legendary hero: the roster has none");
    if (rareOrEpic < 2)
        errors.push_back("the pub's bonus deal needs two Rare or Epic heroes: the roster has " + std::to_string(rareOrEpic));
    // Each rarity's weight is checked, even when no hero in the roster has that rarity.
    for (int i = 0; i < CharacterRarityCount; ++i)
        if (rarities.characterRarityDatas[static_cast<size_t>(i)].pubRecruitWeight < 1)
            errors.push_back(std::string("the pub's roll weight of ") + RarityFields[i] + " must be at least 1");
    return errors.size() == before;
}
