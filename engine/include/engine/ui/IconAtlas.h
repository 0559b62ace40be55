#pragma once
// The project's placeholder icons, drawn in code as simple coloured shapes into one texture
// (64x64 pixels per icon, 8 per row). Indices are stable: content and rich-text tags
// (<sprite=N>) refer to them by number, so never reorder; only append.
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {

enum class IconId {
    Wood = 0,          // brown log
    Crystal = 1,       // blue crystal
    Meat = 2,          // red-brown drumstick
    Coin = 3,          // gold coin
    RedCrystal = 4,    // red crystal
    Gem = 5,           // green-cyan gem (the paid currency)
    HeroCommon = 6,    // grey hero card
    HeroRare = 7,      // blue hero card
    HeroEpic = 8,      // purple hero card
    HeroLegendary = 9, // orange hero card
    Star = 10,         // yellow star (level)
    Health = 11,       // red heart
    Attack = 12,       // sword
    Speed = 13,        // green chevrons
    CombatPower = 14,  // orange flame
    ArrowUp = 15,      // green up arrow (upgrade)
    Lock = 16,         // grey padlock
    Check = 17,        // green tick
    Timer = 18,        // clock
    Ad = 19,           // play triangle (rewarded ad)
    Count = 20
};

class IconAtlas {
public:
    static constexpr int IconSize = 64;
    static constexpr int Columns = 8;

    /// Builds the atlas (texture and sprites named as the enum, e.g. "Gem").
    static SpriteAtlasPtr Build();
    /// The shared instance, built on first use; the default sprite atlas of rich text.
    static const SpriteAtlasPtr& Shared();
    static const char* Name(IconId id);
};

} // namespace engine::ui
