/*
 * Holds a picture that cameras draw into and gives it back to the CPU. _pixels is a CPU-side copy:
 * FillCpu writes it directly, while ReadPixels first has the backend download it if the GPU's
 * picture is newer. Reading fails until the texture has been marked as drawn.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "render/GlBackend.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

// Width and height are held to 1 to 8192, so there is at least one pixel. A depth other than 0 or
// 16 becomes 24.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(std::clamp(width, 1, 8192)),
      _height(std::clamp(height, 1, 8192)),
      _depthBits(depthBits == 0 || depthBits == 16 ? depthBits : 24),
      _id(g_nextId++) {}

void RenderTexture::FillCpu(Color color) const {
    Color32 c = Color32::FromColor(color);
    _pixels.resize(size_t(_width) * size_t(_height) * 4);
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = c.r;
        _pixels[i + 1] = c.g;
        _pixels[i + 2] = c.b;
        _pixels[i + 3] = c.a;
    }
}

bool RenderTexture::ReadPixels(Texture2D& dest) const {
    if (!_drawn) return false;
    if (_gpuNewer && Runtime::HasCurrent()) {
        if (auto* rs = Runtime::Current().FindSystem<RenderSystem>(); rs != nullptr && rs->HasGpu())
            RenderSystemBackendAccess::Download(*rs, *this);
    }
    // No full picture has reached the CPU, for instance because no GPU was there to download from.
    if (_pixels.size() != size_t(_width) * size_t(_height) * 4) return false;
    int w = std::min(_width, dest.Width()), h = std::min(_height, dest.Height());
    std::vector<uint8_t>& out = dest.MutablePixels();
    // Copied row by row because the widths may differ. Only the area common to both is written;
    // the rest of dest keeps its pixels.
    for (int y = 0; y < h; ++y)
        std::copy_n(_pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(_width) * 4), size_t(w) * 4,
                    out.begin() + std::ptrdiff_t(size_t(y) * size_t(dest.Width()) * 4));
    return true;
}

TexturePtr RenderTexture::ToTexture() const {
    auto t = std::make_shared<Texture2D>(_width, _height, "RenderTexture");
    if (!ReadPixels(*t)) return nullptr;
    return t;
}

} // namespace engine
