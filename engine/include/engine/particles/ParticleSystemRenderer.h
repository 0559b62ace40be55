#pragma once
// Draws the particles of the ParticleSystem on the same object as billboards with its material
// (the Particle shader by default: a soft round dot unless "_BaseMap" is set).
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::Particles; }
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;
    ParticleSystem* System() const;

protected:
    const Shader* DefaultShader() const override { return Shader::Particle(); }

private:
    mutable Handle<ParticleSystem> _system;
};

} // namespace engine
