// The display as a PNG picture: indexed, its palette the instrument's own, each display pixel
// drawn as scale x scale pixels. Used by the headless driver and the window alike.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int DisplayPngMaxScale = 16;

// The PNG file's bytes for the display as it is now. False (and png empty) for a scale outside
// 1..DisplayPngMaxScale or when the encoder fails.
bool EncodeDisplayPng(int scale, std::vector<uint8_t>& png);

// Writes the picture to path (see OutputFile); on failure says why in reason (without the path,
// which the caller quotes as its messages do), and whatever was under that name stays as it was.
bool WriteDisplayPng(const std::string& path, int scale, std::string& reason);
