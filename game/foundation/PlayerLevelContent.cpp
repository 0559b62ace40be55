/*
 * Reads the level curve, its experience range and two text patterns, collecting field errors as it
 * goes instead of stopping at the first. Once the fields are valid it builds the real table with
 * PlayerLevelManager::BuildTable and checks the result, so the check sees the same totals as the
 * game.
 */
#include "foundation/PlayerLevelContent.h"

#include "engine/content/ContentReader.h"
#include "foundation/ContentFile.h"
#include "foundation/PlayerLevelManager.h"

using engine::ContentLimit;

bool PlayerLevelContent::Load(PlayerLevelContent& out, const std::string& file) {
    return ContentFile::Load(file, "the player level", out, &PlayerLevelContent::Read);
}

bool PlayerLevelContent::Read(const engine::OrderedJson& json, const std::string& fileName, PlayerLevelContent& out,
                              std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    Curve curve;
    for (engine::ContentReader& key : r.Array("curve")) {
        Curve::Key k;
        k.time = key.FloatInRange("time", 0.0f, 1.0f);
        k.value = key.FloatInRange("value", 0.0f, 1.0f);
        k.inTangent = key.Float("inTangent", 0.0f);
        k.outTangent = key.Float("outTangent", 0.0f);
        // Equal times fail too. A faulty key is still added, so the next key is compared with it.
        if (!curve.keys.empty() && k.time <= curve.keys.back().time)
            key.AddError("time", "must be later than the key before it");
        key.RejectUnknownFields();
        curve.keys.push_back(k);
    }
    if (curve.keys.size() < 2) r.AddError("curve", "needs at least two keys");
    out.levelsRequiredEXPCurve = curve;
    out.firstLevelRequiredEXP = r.FloatRequired("firstLevelRequiredEXP", ContentLimit::Above(0));
    // The upper limit keeps the top total within an int.
    out.lastLevelRequiredEXP = r.FloatRequired("lastLevelRequiredEXP", ContentLimit::Between(1, 1.0e9));
    out.requiredExpPercentageTextFormat = r.String("percentFormat", out.requiredExpPercentageTextFormat);
    out.levelUpPopUpDescriptionFormat = r.String("popupFormat", out.levelUpPopUpDescriptionFormat);
    r.RejectUnknownFields();
    // Rising keys alone are not enough: tangents can bend the curve downwards, and totals are cut
    // to whole numbers, so 100.2 and 100.9 both become 100. A last total below the first is caught
    // here as well.
    if (r.Ok()) {
        auto table = PlayerLevelManager::BuildTable(out.levelsRequiredEXPCurve, out.firstLevelRequiredEXP,
                                                    out.lastLevelRequiredEXP);
        for (size_t k = 1; k < table.size(); ++k)
            if (table[k] <= table[k - 1]) {
                r.AddError("curve", "gives level " + std::to_string(k + 1) + " no more experience than level " +
                                        std::to_string(k) + " (" + std::to_string(table[k]) +
                                        "); the totals must rise from level to level");
                break;
            }
    }
    errors = r.Errors();
    return r.Ok();
}
