// kdr7-picturecompare PICTURE.png EXPECTED
//
// Succeeds when PICTURE shows exactly the pixels of EXPECTED: another PNG file, or a display frame
// as text art (a golden frame), whose palette indices are taken in the instrument's colours and
// each drawn as a square of pixels as large as PICTURE needs. Pixels are compared, not file bytes,
// so a picture stays current when only the way it is encoded changes.
#include <cstdio>
#include <string>

#include "core/frontend.h"
#include "rgb_png.h"
#include "textart.h"

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The display frame in palette colours, each pixel scale x scale.
bool FrameAsPicture(const std::string& path, int width, int height, RgbPicture& out,
                    std::string& error) {
    TextArt art;
    if (!ReadTextArtFile(path, art, error)) return false;
    const int scale = art.Width > 0 ? width / art.Width : 0;
    if (scale < 1 || width != art.Width * scale || height != art.Height * scale) {
        error = path + " (" + std::to_string(art.Width) + " x " + std::to_string(art.Height) +
                ") does not scale to " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    out = RgbPicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.Put(x, y, PaletteColour(art.Pixels[size_t(x / scale + (y / scale) * art.Width)]));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: kdr7-picturecompare PICTURE.png EXPECTED.png|FRAME.txt\n");
        return 2;
    }
    const std::string picturePath = argv[1], expectedPath = argv[2];
    RgbPicture picture, expected;
    std::string error;
    if (!ReadRgbPng(picturePath, picture, error) ||
        !(EndsWith(expectedPath, ".txt")
              ? FrameAsPicture(expectedPath, picture.Width, picture.Height, expected, error)
              : ReadRgbPng(expectedPath, expected, error))) {
        fprintf(stderr, "kdr7-picturecompare: %s\n", error.c_str());
        return 1;
    }
    if (picture.Width != expected.Width || picture.Height != expected.Height) {
        fprintf(stderr, "%s is %d x %d, %s is %d x %d\n", picturePath.c_str(), picture.Width,
                picture.Height, expectedPath.c_str(), expected.Width, expected.Height);
        return 1;
    }
    long differing = 0;
    int firstX = 0, firstY = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (picture.At(x, y) != expected.At(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing != 0) {
        fprintf(stderr, "%s differs from %s in %ld pixels, first at (%d, %d)\n",
                picturePath.c_str(), expectedPath.c_str(), differing, firstX, firstY);
        return 1;
    }
    return 0;
}
