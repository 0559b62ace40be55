/*
 * Supplies the bounds of the particle system on the same object. World bounds come from the
 * system's last update, or are a point at the object when it has no particles; local bounds are
 * derived from them.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSystem* ParticleSystemRenderer::System() const {
    ParticleSystem* ps = _system.Get();
    // An empty handle triggers a new lookup, so a replaced system is found again.
    if (ps == nullptr) {
        ps = GetComponent<ParticleSystem>();
        _system.Reset(ps);
    }
    return ps;
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    ParticleSystem* ps = System();
    if (ps == nullptr || ps->ParticleCount() == 0) return Bounds(GetTransform().Position(), Vector3::Zero());
    return ps->ParticleWorldBounds();
}

Bounds ParticleSystemRenderer::LocalBounds() const {
    Bounds w = WorldBounds();
    Matrix4x4 inv = GetTransform().WorldToLocalMatrix();
    Bounds b(inv.MultiplyPoint3x4(w.center), Vector3::Zero());
    // Bits 0, 1 and 2 of i choose the sign on x, y and z: 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = w.center + Vector3(i & 1 ? w.extents.x : -w.extents.x, i & 2 ? w.extents.y : -w.extents.y,
                                            i & 4 ? w.extents.z : -w.extents.z);
        b.Encapsulate(inv.MultiplyPoint3x4(corner));
    }
    return b;
}

} // namespace engine
