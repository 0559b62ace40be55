#pragma once
// One quest kind with its wording (content: main_quests.json "questTypes").
#include <string>

#include "meta/QuestType.h"

class QuestTypeAsset {
public:
    std::string id;  ///< the name quests refer to it by
    QuestType questType = QuestType::UnlockProp;
    /// The wording: "{amount}" becomes the required amount, "{name}" the target's display name.
    std::string questTextFormat;

    bool IsUnlockQuest() const { return questType == QuestType::UnlockProp; }
    /// The wording with every "{amount}" and then every "{name}" replaced as plain text: any other brace in
    /// the wording is kept as it stands (a format parser would refuse it and lose the quest's text).
    std::string GetFormattedText(int amount, const std::string& name) const;
};
