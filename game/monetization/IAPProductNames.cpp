/*
 * Translates product ids to names and back through a single table, so both directions agree, and
 * tells which ids are store products.
 */
#include "monetization/IAPProductNames.h"

#include <utility>

namespace {

using Id = IAPInGameProductID;
// An id added to the enum needs a row here, or Name reports it as unknown and FromName cannot find
// it.
constexpr std::pair<Id, std::string_view> Names[] = {
    {Id::None, "None"},       {Id::NoAds, "NoAds"},     {Id::StarterPack, "StarterPack"},
    {Id::LegendaryHeroPackage, "LegendaryHeroPackage"}, {Id::IAPGem1, "IAPGem1"},
    {Id::IAPGem2, "IAPGem2"}, {Id::IAPGem3, "IAPGem3"}, {Id::IAPGem4, "IAPGem4"},
    {Id::IAPGem5, "IAPGem5"}, {Id::IAPGem6, "IAPGem6"}, {Id::Coin1, "Coin1"},
    {Id::Coin2, "Coin2"},     {Id::Coin3, "Coin3"},     {Id::Wood, "Wood"},
    {Id::Meat, "Meat"},       {Id::Crystal, "Crystal"},
};

} // namespace

std::string IAPProductNames::Name(IAPInGameProductID id) {
    for (const auto& [value, name] : Names)
        if (value == id) return std::string(name);
    // Keeps the number readable, as in "Unknown(99)", but FromName does not turn this text back
    // into an id.
    return "Unknown(" + std::to_string(static_cast<int>(id)) + ")";
}

// The match is exact, including case. "None" is a table entry and yields the None id, while an
// unlisted name yields no value.
std::optional<IAPInGameProductID> IAPProductNames::FromName(std::string_view name) {
    for (const auto& [value, text] : Names)
        if (text == name) return value;
    return std::nullopt;
}

bool IAPProductNames::IsStoreProduct(IAPInGameProductID id) {
    const int v = static_cast<int>(id);
    // Compares raw enum numbers: 10 to 12 and 151 to 156, both ends included. Renumbering the enum
    // would change the answer without a compile error.
    return v == 10 || v == 11 || v == 12 || (v >= 151 && v <= 156);
}
