// Any RGB picture as a PNG file, for the sheets and comparison pictures the tools and tests make.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// rgb holds width x height pixels of three bytes, row by row from the top left. The file is
// written beside path and renamed over it when complete; false when anything fails.
bool WritePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
