#pragma once
// An RGBA8 image in memory. Whoever draws it uploads it when Version() changes; headless runs only
// keep the pixels. Shared by materials, sprites, the UI and fonts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter) { _filter = filter; ++_version; }

    /// Pixels row by row from the bottom row up, 4 bytes each (r, g, b, a).
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    std::vector<uint8_t>& MutablePixels() { ++_version; return _pixels; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    /// Increases on every change of the pixels or settings.
    uint64_t Version() const { return _version; }

private:
    int _width;
    int _height;
    std::string _name;
    TextureFilter _filter = TextureFilter::Bilinear;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

} // namespace engine
