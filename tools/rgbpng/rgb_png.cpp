/*
 * Writes an RgbPicture as a colour-mapped PNG when it has at most 256 colours and as plain RGB
 * otherwise, and reads any PNG back as 8-bit RGB through libpng's simplified API.
 */
#include "rgb_png.h"

#include <png.h>

#include <map>

bool WriteRgbPng(const std::string& path, const RgbPicture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.Width);
    image.height = png_uint_32(picture.Height);

    // Colours in the order they first appear, so that the same picture gives the same file.
    std::map<uint32_t, uint8_t> index;
    std::vector<uint8_t> colormap, indices;
    bool mapped = true;
    for (int y = 0; y < picture.Height && mapped; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const uint32_t c = picture.At(x, y);
            auto it = index.find(c);
            if (it == index.end()) {
                // A 257th colour abandons the map: the outer loop's mapped test stops the scan,
                // and the picture is written as RGB, with the half-filled indices left unused.
                if (index.size() == 256) {
                    mapped = false;
                    break;
                }
                // The index is the map's size before insertion, so the first colour seen gets 0
                // and the second 1, matching each colour's place in colormap.
                it = index.emplace(c, uint8_t(index.size())).first;
                colormap.insert(colormap.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            }
            indices.push_back(it->second);
        }

    int ok;
    if (mapped) {
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = png_uint_32(index.size());
        ok = png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, colormap.data());
    } else {
        image.format = PNG_FORMAT_RGB;
        ok = png_image_write_to_file(&image, path.c_str(), 0, picture.Rgb.data(), 0, nullptr);
    }
    if (!ok) error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return ok != 0;
}

bool ReadRgbPng(const std::string& path, RgbPicture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // Setting format after begin_read asks libpng to convert whatever the file holds to 8-bit RGB,
    // which matches RgbPicture's three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    picture = RgbPicture(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr)) {
        error = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
