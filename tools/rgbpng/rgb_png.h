// RGB pictures as PNG files, for the documentation sheets, the gallery and the pictures a failing
// golden test leaves behind. Written through libpng: with a colour map when the picture has at
// most 256 colours (as all of these have), so that the files stay small.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb; // three bytes a pixel, row by row from the top left

    RgbPicture() = default;
    RgbPicture(int width, int height)
        : Width(width), Height(height), Rgb(size_t(width) * size_t(height) * 3, 0) {}
    void Put(int x, int y, uint32_t rgb) {
        uint8_t* p = &Rgb[(size_t(y) * size_t(Width) + size_t(x)) * 3];
        p[0] = uint8_t(rgb >> 16);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb);
    }
    uint32_t At(int x, int y) const {
        const uint8_t* p = &Rgb[(size_t(y) * size_t(Width) + size_t(x)) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// On failure both say why in error.
bool WriteRgbPng(const std::string& path, const RgbPicture& picture, std::string& error);
bool ReadRgbPng(const std::string& path, RgbPicture& picture, std::string& error);
