/*
 * Holds an RGBA image in memory, four bytes per pixel, row after row; writes that land raise
 * _version, so a changed number signals changed contents.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

// The buffer is sized from the clamped members: a 0 x 5 request becomes 1 x 5, or 20 bytes of
// opaque white.
Texture2D::Texture2D(int width, int height, std::string name)
    : _width(std::max(1, width)), _height(std::max(1, height)), _name(std::move(name)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image give the nearest edge pixel, whereas SetPixel drops such
    // coordinates.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[i] = c.r;
    _pixels[i + 1] = c.g;
    _pixels[i + 2] = c.b;
    _pixels[i + 3] = c.a;
    ++_version;
}

void Texture2D::Fill(Color32 c) {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = c.r;
        _pixels[i + 1] = c.g;
        _pixels[i + 2] = c.b;
        _pixels[i + 3] = c.a;
    }
    ++_version;
}

} // namespace engine
