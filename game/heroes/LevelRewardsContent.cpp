/*
 * Reads the level reward rows one by one, checks each and gathers them in a local table that
 * ContentFile::Finish receives together with `out` and the errors.
 */
#include "heroes/LevelRewardsContent.h"

#include "engine/content/ContentReader.h"
#include "foundation/ContentFile.h"

using engine::ContentLimit;

bool LevelRewardsContent::Read(const engine::OrderedJson& json, const std::string& fileName, LevelRewardsContent& out,
                               std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    LevelRewardsContent result;
    // Starts below the lowest allowed level, so a first row at level 0 passes.
    int previousLevel = -1;
    for (engine::ContentReader& item : root.Array("rewards")) {
        LevelRewardData row;
        // The position in this list becomes the enum value, so the names must keep
        // LevelRewardType's order: "DamageIncrease" is at 2. The max turns a negative result into
        // HpIncrease, so the cast always gets a declared value.
        row.type = static_cast<LevelRewardType>(std::max(
            0, item.EnumValue("type", {"HpIncrease", "UnlockSecondSkill", "DamageIncrease", "FirstSkillLevelUp",
                                       "SecondSkillLevelUp"})));
        row.unlockLevel = item.IntRequired("unlockLevel", ContentLimit::AtLeast(0));
        row.value = item.Float("value", 0.0f, ContentLimit::AtLeast(0));
        row.descriptionFormat = item.String("description", "");
        // Rows are applied in table order, one pass per level: a row below the one before it would wait forever.
        if (row.unlockLevel < previousLevel) item.AddError("unlockLevel", "rows must come in ascending level");
        // Equal levels pass. For levels 5, 3, 4 only the 3 is reported, because 4 is compared with
        // 3.
        previousLevel = row.unlockLevel;
        item.RejectUnknownFields();
        result.rows.push_back(row);
    }
    return ContentFile::Finish(root, result, out, errors);
}

bool LevelRewardsContent::Load(LevelRewardsContent& out, const std::string& relativePath) {
    return ContentFile::Load(relativePath, "level rewards", out, &LevelRewardsContent::Read);
}
