#pragma once
// An off-screen colour target with an optional depth buffer, for cameras that draw into a picture
// (the photo capture, menu model views). ReadPixels copies its last picture into a texture: the drawn
// picture where a GL context exists, else the clear colour of the last camera that drew into it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture {
public:
    /// Sizes are clamped to 1..8192; depth bits are 0, 16 or 24 (others become 24).
    RenderTexture(int width, int height, int depthBits = 24);
    static RenderTexturePtr Create(int width, int height, int depthBits = 24) {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    int DepthBits() const { return _depthBits; }
    /// Unique for the life of the process; the GPU side keys its resources by it.
    uint64_t Id() const { return _id; }

    /// Copies the overlapping region of the last picture into `dest`, bottom row first. False when
    /// nothing has been drawn into this target yet.
    bool ReadPixels(Texture2D& dest) const;
    /// A new texture of this target's size holding its last picture (null when nothing was drawn).
    TexturePtr ToTexture() const;

    // Used by the render system.
    /// Pixels bottom row first, RGBA8.
    std::vector<uint8_t>& CpuPixels() const { return _pixels; }
    void MarkDrawn(bool onGpu) const { _drawn = true; _gpuNewer = onGpu; }
    bool GpuNewer() const { return _gpuNewer; }
    void SetGpuNewer(bool newer) const { _gpuNewer = newer; }
    void FillCpu(Color color) const;

private:
    int _width, _height, _depthBits;
    uint64_t _id;
    mutable std::vector<uint8_t> _pixels;
    mutable bool _drawn = false;
    mutable bool _gpuNewer = false;
};

} // namespace engine
