#pragma once
// The ground decals of the enemies' telegraphs, built under an enemy: a circle for slams, a cone for bites and
// a strip for rolls, each a dim background with a brighter filler on top. They start hidden.
#include "combat/EnemyContent.h"

namespace engine {
class Transform;
}
class StandartCircularFillPreview;
class StandartConeFillPreview;
class StandartStraightFillPreview;

class TelegraphTemplates {
public:
    /// A disc of radius 1 at scale 1.
    static StandartCircularFillPreview& Circle(engine::Transform& parent, const TelegraphLook& look);
    /// A sector of radius 2 at scale 1, `halfAngle` degrees to each side of forward.
    static StandartConeFillPreview& Cone(engine::Transform& parent, const TelegraphLook& look, float halfAngle);
    /// A strip from the enemy forward, as long as its z scale.
    static StandartStraightFillPreview& Strip(engine::Transform& parent, const TelegraphLook& look);
};
