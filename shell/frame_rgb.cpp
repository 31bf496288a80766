/*
 * Expands a frame of palette indices into opaque ARGB pixels, looking each one up in a 256-entry
 * table that is built from PaletteColour on first use.
 */
#include "shell/frame_rgb.h"

#include "shell/core/frontend.h"

namespace {

struct ArgbTable {
    uint32_t Entry[256];
    ArgbTable() : Entry{} {
        for (int i = 0; i < 256; ++i) Entry[i] = 0xFF000000u | PaletteColour(uint8_t(i));
    }
};

} // namespace

void ExpandFrameToArgb(const uint8_t* frame, uint32_t* argb) {
    static const ArgbTable table;
    for (int i = 0; i < DisplayWidth * DisplayHeight; ++i) argb[i] = table.Entry[frame[i]];
}
