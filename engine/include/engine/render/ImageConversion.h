#pragma once
// PNG files of textures (screenshots, the photo capture). Texture rows are bottom first; PNG files
// are top first: both functions turn the rows over.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class ImageConversion {
public:
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
    /// Writes the texture as a PNG file, making missing parent directories. False (with a log line)
    /// when the file cannot be written.
    static bool WritePNG(const Texture2D& texture, const std::string& path);
    /// Reads a PNG (or any format the decoder knows) into a new RGBA texture; null (with `error`) on
    /// a missing or broken file.
    static TexturePtr LoadImage(const std::string& path, std::string& error);
};

} // namespace engine
