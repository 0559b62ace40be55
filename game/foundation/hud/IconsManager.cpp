/*
 * Joins sprite tags and two power values into one rich-text line.
 */
#include "foundation/hud/IconsManager.h"

std::string IconsManager::GetCPUpgradeText(int formerCp, int newCp) const {
    return cpSprite + " " + std::to_string(formerCp) + arrowSprite + "<color=#24FF00>" + std::to_string(newCp);
}
