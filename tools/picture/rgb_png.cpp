/*
 * Encodes the RGB buffer to PNG in memory with libpng's simplified API, then hands all the bytes
 * to WriteWholeFile in one call.
 */
#include "rgb_png.h"

#include <cstring>

#include <png.h>

#include "output_file.h"

bool WritePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) return false;
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    std::vector<uint8_t> png;
    // The first call, with a null buffer, only reports the encoded size in size; the second fills
    // a buffer of exactly that size.
    bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    if (encoded) {
        png.resize(size);
        encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr);
    }
    png_image_free(&image);
    std::string reason;
    return encoded && WriteWholeFile(path, png.data(), size, reason);
}
