/*
 * Turns textures into PNG files and image files into textures, with stb doing the format work.
 * WritePNG calls EncodeToPNG, which holds the whole PNG in memory before a file is opened. Both
 * directions use four bytes per pixel and reverse the row order.
 */
#include "engine/render/ImageConversion.h"

#include <filesystem>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

// PNG rows run top first; textures bottom first.
std::vector<uint8_t> TopFirst(const Texture2D& t) {
    const size_t row = size_t(t.Width()) * 4;
    std::vector<uint8_t> out(t.Pixels().size());
    // With a height of 3, row 0 lands in row 2 and row 1 stays in the middle.
    for (int y = 0; y < t.Height(); ++y)
        std::copy_n(t.Pixels().begin() + std::ptrdiff_t(size_t(y) * row), row,
                    out.begin() + std::ptrdiff_t(size_t(t.Height() - 1 - y) * row));
    return out;
}

// stb may hand over the PNG in pieces, so each is added at the end of the vector that EncodeToPNG
// passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture) {
    std::vector<uint8_t> rows = TopFirst(texture);
    std::vector<uint8_t> png;
    stbi_write_png_to_func(&Append, &png, texture.Width(), texture.Height(), 4, rows.data(), texture.Width() * 4);
    return png;
}

bool ImageConversion::WritePNG(const Texture2D& texture, const std::string& path) {
    std::vector<uint8_t> png = EncodeToPNG(texture);
    // Emptiness is the sign of failure here: EncodeToPNG drops stb's return value, and Append
    // never ran.
    if (png.empty()) {
        Log::Error("Could not encode a PNG for '" + path + "'");
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(path);
    // A failure goes into ec instead of being thrown, and shows up when the stream cannot open.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("Could not write '" + path + "'");
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out.good()) {
        Log::Error("Could not write '" + path + "'");
        return false;
    }
    return true;
}

TexturePtr ImageConversion::LoadImage(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds, so a row is w * 4 bytes.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        error = "cannot read image '" + path + "': " + (reason ? reason : "unknown error");
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(w, h, path);
    std::vector<uint8_t>& px = t->MutablePixels();
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(data + size_t(h - 1 - y) * row, row, px.begin() + std::ptrdiff_t(size_t(y) * row));
    stbi_image_free(data);
    return t;
}

} // namespace engine
