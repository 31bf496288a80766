// The frame buffer in true colour, as the display panel shows it.
#pragma once
#include <cstdint>

// Writes 160 x 120 pixels of four bytes each, red, green, blue, 255 in that order in memory
// (what OpenGL takes as GL_RGBA / GL_UNSIGNED_BYTE without converting), row by row from the
// top, one per frame-buffer pixel in its palette colour. An index past the palette shows black
// like index 0.
void ExpandFrameToRgba(const uint8_t* frame, uint32_t* rgba);
