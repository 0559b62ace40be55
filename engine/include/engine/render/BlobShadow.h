#pragma once
// A soft dark spot on the ground under an object: a child disc, blended over the ground and drawn
// before other blended things. It grounds a unit in the picture where no real shadows are cast. The
// disc sits just above the object's origin, which a standing unit keeps at ground height.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine {

class MeshRenderer;

class BlobShadow : public Component {
public:
    /// [Units: m] lift above the origin, enough to keep the disc clear of the ground's surface.
    static constexpr float DefaultLift = 0.03f;

    /// Makes (or remakes) the disc: `radius` in world units at the object's scale 1, `color` with its
    /// alpha as the darkness at the centre.
    void Configure(float radius, Color color, float lift = DefaultLift);
    float Radius() const { return _radius; }
    /// The disc's renderer (null before Configure).
    MeshRenderer* Disc() const { return _disc.Get(); }

private:
    float _radius = 0.0f;
    Handle<MeshRenderer> _disc;
};

} // namespace engine
