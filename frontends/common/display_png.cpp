#include "frontends/common/display_png.h"

#include <cstring>

#include <png.h>

#include "core/frontend.h"
#include "frontends/common/output_file.h"

bool EncodeDisplayPng(int scale, std::vector<uint8_t>& png) {
    png.clear();
    if (scale < 1 || scale > DisplayPngMaxScale) return false;
    const int width = DisplayWidth * scale, height = DisplayHeight * scale;

    // All 256 entries, so that any index the frame holds has its colour: past the instrument's
    // palette the display shows black.
    png_color colours[256];
    for (int i = 0; i < 256; ++i) {
        const uint32_t rgb = PaletteColour(uint8_t(i));
        colours[i] = {png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)};
    }
    std::vector<uint8_t> indices(size_t(width) * size_t(height));
    const uint8_t* frame = DisplayPixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices[size_t(y) * size_t(width) + size_t(x)] =
                frame[(y / scale) * DisplayWidth + x / scale];

    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    // Encoded once, into a buffer as large as libpng says a picture of this size can become.
    png.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = png.size();
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, indices.data(), 0, colours)) {
        png_image_free(&image);
        png.clear();
        return false;
    }
    png.resize(size);
    return true;
}

bool WriteDisplayPng(const std::string& path, int scale, std::string& reason) {
    std::vector<uint8_t> png;
    if (!EncodeDisplayPng(scale, png)) {
        reason = "the display cannot be encoded at scale " + std::to_string(scale);
        return false;
    }
    return WriteWholeFile(path, png.data(), png.size(), reason);
}
