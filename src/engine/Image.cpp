/*
 * Moves RGBA pictures between files, memory and stb_image, and compares them. ReadFile loads the
 * raw bytes and leaves the rest to Decode, so an unreadable file and an undecodable one both come
 * back as none. The stb implementation macros must be defined in just one source file of the
 * program, or linking fails on duplicate symbols.
 */
#include "engine/Image.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Tremvoll::Kestrune::Engine {

std::optional<Image> Image::Decode(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so larger input is turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) return std::nullopt;
    Image image;
    image.Width = width;
    image.Height = height;
    image.Pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

std::optional<Image> Image::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

bool Image::WritePng(const std::filesystem::path& path) const {
    // The PNG writer trusts the dimensions, so a buffer of another size would be read out of
    // bounds.
    if (Width <= 0 || Height <= 0 || Pixels.size() != static_cast<std::size_t>(Width) * Height * 4)
        return false;
    return stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4) != 0;
}

std::size_t CountDifferentPixels(const Image& a, const Image& b, int tolerance) {
    if (a.Width != b.Width || a.Height != b.Height)
        return static_cast<std::size_t>(std::max(a.Width * a.Height, b.Width * b.Height));
    std::size_t different = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c)
            if (std::abs(int(a.Pixels[i + c]) - int(b.Pixels[i + c])) > tolerance) {
                ++different;
                break;
            }
    return different;
}

}  // namespace Tremvoll::Kestrune::Engine
