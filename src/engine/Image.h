// A picture in memory: 8-bit RGBA pixels, rows from the top. Screenshots and image assets use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Tremvoll::Kestrune::Engine {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width × Height × 4

    const std::uint8_t* At(int x, int y) const {
        return &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4];
    }

    // Decodes PNG, JPEG, BMP, TGA and the other formats stb_image reads; none for anything else.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<Image> ReadFile(const std::filesystem::path& path);
    bool WritePng(const std::filesystem::path& path) const;
};

// Pixels whose channels differ by more than the tolerance; images of different sizes differ everywhere.
std::size_t CountDifferentPixels(const Image& a, const Image& b, int tolerance);

}  // namespace Tremvoll::Kestrune::Engine
