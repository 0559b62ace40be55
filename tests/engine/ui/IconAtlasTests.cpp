/*
 * Checks the shared icon atlas: its count, the fixed index and name of several icons, null for an
 * index just outside either end, and the painted pixels of every icon.
 */
#include <gtest/gtest.h>

#include "engine/ui/IconAtlas.h"

using namespace engine;
using namespace engine::ui;

TEST(IconAtlas, HasStableNamedIconsEachWithPaintedPixels) {
    const SpriteAtlasPtr& atlas = IconAtlas::Shared();
    // An ASSERT, so a wrong count ends the test before the lookups below dereference their
    // results.
    ASSERT_EQ(atlas->Count(), static_cast<int>(IconId::Count));
    EXPECT_GE(atlas->Count(), 16);
    // Indices the game's texts rely on.
    EXPECT_EQ(atlas->Get(5)->Name(), "Gem");
    EXPECT_EQ(atlas->Get(11)->Name(), "Health");
    EXPECT_EQ(atlas->Get(12)->Name(), "Attack");
    EXPECT_EQ(atlas->Get(14)->Name(), "CombatPower");
    EXPECT_EQ(atlas->Get(15)->Name(), "ArrowUp");
    EXPECT_EQ(atlas->Find("Coin"), atlas->Get(3));
    EXPECT_EQ(atlas->Get(-1), nullptr);
    EXPECT_EQ(atlas->Get(atlas->Count()), nullptr);
    for (int i = 0; i < atlas->Count(); ++i) {
        SCOPED_TRACE(atlas->Get(i)->Name());
        const SpritePtr& s = atlas->Get(i);
        const Rect& r = s->PixelRect();
        int opaque = 0;
        for (int y = 0; y < IconAtlas::IconSize; ++y) {
            for (int x = 0; x < IconAtlas::IconSize; ++x) {
                // The icon is a region of its texture, so the loop coordinates are offset by the
                // region's corner. Alpha above 128 counts as painted.
                opaque += s->Texture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 300);  // a visible shape
        EXPECT_LT(opaque, IconAtlas::IconSize * IconAtlas::IconSize);  // on a transparent ground
    }
}
