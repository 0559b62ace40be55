#pragma once
// The inline sprite texts of the hero menus: combat power, attack, health and the upgrade arrow.
#include <string>

#include "foundation/Singleton.h"

class IconsManager : public Singleton<IconsManager> {
public:
    const std::string cpTmpAtlasFormat = "<sprite=14> 0";
    const std::string AtkTmpAtlasFormat = "<sprite=12> 0";
    const std::string HpTmpAtlasFormat = "<sprite=11> 0";
    const std::string cpSprite = "<sprite=14>";
    const std::string atkSprite = "<sprite=12>";
    const std::string hpSprite = "<sprite=11>";
    const std::string arrowSprite = "<sprite=15>";

    /// "<sprite=14> 120<sprite=15><color=#24FF00>150": the power before and after an upgrade.
    std::string GetCPUpgradeText(int formerCp, int newCp) const;
};
