// Text art: a picture or a display frame written as text, one character per pixel, so that it can
// be drawn in an editor and reviewed in a diff. The pictures the display draws and the golden
// frames of the tests are both written this way.
//
//   // a comment                 lines starting with "//", and empty lines, are skipped
//   c = N                        the character c stands for palette index N (0..255)
//   ..##rr..                     any other line is one row of pixels, all rows as wide as the first
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct TextArt {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // palette indices, row by row from the top left
};

// Reads text art; on a wrong line, returns false with "source:line: what is wrong" in error.
// Every pixel's character must be in the legend.
bool ReadTextArt(std::istream& in, const std::string& source, TextArt& art, std::string& error);
bool ReadTextArtFile(const std::string& path, TextArt& art, std::string& error);
