#pragma once
// A fixed ring of effect copies made from one template, handed out in turn (older than the particle pools;
// kept for effects that set colour, texture or an animation parameter on the copy they take).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/utilities/CountArray.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}

namespace Zubaris::Utilities {

class ParticleSystemColorChanger;

class ParticleSpawner : public engine::Component {
public:
    /// Builds one copy; its root must carry a particle system.
    engine::Prefab prefab;
    int poolLength = 5;  ///< [Limit: >= 1]
    std::vector<engine::Handle<engine::ParticleSystem>> particles;
    int index = 0;
    bool changeColors = false;
    bool changeTextures = false;
    bool hasAnimator = false;
    std::vector<engine::Handle<ParticleSystemColorChanger>> colorChangers;
    CountArray<engine::TexturePtr> textures;

    void Initialize();
    /// Moves the current copy to `position`, plays it and moves on.
    void SpawnNext(engine::Vector3 position);
    /// As SpawnNext, riding on `target` at `offset`.
    void SpawnNextDynamicTarget(engine::Transform& target, engine::Vector3 offset);
    /// Activates the current copy, moves on, and returns the copy it activated (null without copies).
    engine::ParticleSystem* GetNext();

    // These act on the current copy.
    void SetPosition(engine::Vector3 position);
    void SetRotation(engine::Quaternion rotation);
    void SetPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation);
    void SetScale(engine::Vector3 scale);
    void SetStartColor(engine::Color color);
    void SetEmissionBurstCount(int burstIndex, int amount);
    void SetAnimationT(float animT);
    void SetShapeMesh(engine::MeshPtr mesh);
    void SetShapeBoxScale(engine::Vector3 scale, bool effectChildren);

protected:
    void OnCreate() override { Initialize(); }

private:
    engine::ParticleSystem* Current() const;
    void ApplyNextTexture(engine::ParticleSystem& copy);
    void Advance();

    std::vector<engine::Handle<engine::Animator>> _particleAnimators;
    bool _initialized = false;
    int _baseMapId = engine::Shader::PropertyToID("_BaseMap");
};

} // namespace Zubaris::Utilities
