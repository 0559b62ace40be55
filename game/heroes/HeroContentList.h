#pragma once
// Content files with one entry per hero ({"heroes": [{"hero": "<type>", ...}]}): every hero type exactly once,
// unknown and repeated heroes reported with the file and field.
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentReader.h"
#include "heroes/ECharacterType.h"
#include "heroes/HeroTypeNames.h"

class HeroContentList {
public:
    /// Reads the "heroes" array of `root`: `readOne(item, type)` reads an entry's own fields and returns it.
    template <class Entry, class ReadOne>
    static std::vector<Entry> Read(engine::ContentReader& root, ReadOne readOne) {
        std::vector<Entry> entries;
        std::set<ECharacterType> seen;
        for (engine::ContentReader& item : root.Array("heroes")) {
            std::string name = item.StringRequired("hero");
            ECharacterType hero = HeroTypeNames::Find(name);
            if (hero == ECharacterType::None && !name.empty()) item.AddError("hero", "\"" + name + "\" is no hero type");
            Entry entry = readOne(item, hero);
            item.RejectUnknownFields();
            if (hero == ECharacterType::None) continue;
            if (!seen.insert(hero).second) {
                item.AddError("hero", "a second entry of " + name);
                continue;
            }
            entries.push_back(std::move(entry));
        }
        for (int type = 0; type < CharacterTypeCount; ++type)
            if (!seen.count(static_cast<ECharacterType>(type)))
                root.AddError("heroes", "no entry for hero " + std::string(HeroTypeNames::Name(static_cast<ECharacterType>(type))));
        return entries;
    }
};
