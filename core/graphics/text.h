// Text in the nine bitmap fonts.
#pragma once
#include <cstdint>

#include "core/graphics/framebuffer.h"

typedef uint8_t FontId;    // nominal size: 8, 9, 10, 12, 16, 20, 24, 30 or 34; others mean 8
typedef uint8_t TextAlign; // 0 centred on x, 1 starting at x, 2 ending at x; others centre

constexpr TextAlign AlignCentre = 0;
constexpr TextAlign AlignLeft = 1;
constexpr TextAlign AlignRight = 2;

// Leaves the extent of the string in Instrument.TextStartX and TextEndX: its first glyph cell
// starts at TextStartX, and TextEndX is just after its last cell's blank column.
void DrawText(uint16_t x, uint16_t y, const char* text, FontId font, TextAlign align,
              ColorIndex colour);

// The stored table a FontId selects (Font8 for unknown ids), and its size in bytes.
const uint8_t* FontTableFor(FontId font);
uint32_t FontTableSizeFor(FontId font);
