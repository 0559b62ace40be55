#pragma once
// A fading ribbon behind a moving object (arrows, dashing heroes). While emitting it records the
// object's position each frame (no closer than minVertexDistance) and forgets points older than
// `time` seconds; Clear() drops them all, for a teleport.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::Trail; }

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds > 0.0f ? seconds : 0.0f; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float d) { _minVertexDistance = d > 0.0f ? d : 0.0f; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end) { _startWidth = start; _endWidth = end; }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end) { _startColor = start; _endColor = end; }

    void Clear() { _points.clear(); }
    int PointCount() const { return static_cast<int>(_points.size()); }
    /// Newest point last, in world space.
    struct Point {
        Vector3 position;
        double time;
    };
    const std::vector<Point>& Points() const { return _points; }

    Bounds LocalBounds() const override;

protected:
    const Shader* DefaultShader() const override { return Shader::Line(); }
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<Point> _points;
    float _time = 0.5f;
    bool _emitting = true;
    float _minVertexDistance = 0.1f;
    float _startWidth = 0.2f, _endWidth = 0.0f;
    Color _startColor = Color::White(), _endColor = Color(1, 1, 1, 0);
};

} // namespace engine
