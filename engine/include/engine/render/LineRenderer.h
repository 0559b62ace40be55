#pragma once
// A polyline drawn as a ribbon that faces the camera, with widths and colours blended from start to
// end. Points are in world space, or in the object's space when useWorldSpace is off.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::Line; }

    const std::vector<Vector3>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Grows with copies of the last point (or the origin) and shrinks from the end.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored (with a log line).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end) { _startWidth = start; _endWidth = end; }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end) { _startColor = start; _endColor = end; }

    /// The points in world space.
    void WorldPositions(std::vector<Vector3>& out) const;
    Bounds LocalBounds() const override;

protected:
    const Shader* DefaultShader() const override { return Shader::Line(); }

private:
    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 0.1f, _endWidth = 0.1f;
    Color _startColor = Color::White(), _endColor = Color::White();
};

} // namespace engine
