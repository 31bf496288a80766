#include "frontends/common/frame_rgb.h"

#include <cstring>

#include "core/frontend.h"

namespace {

// Each entry holds its four bytes in memory order, so expanding a pixel is one 32-bit copy
// whatever the machine's byte order.
struct RgbaTable {
    uint32_t Entry[256];
    RgbaTable() : Entry{} {
        for (int i = 0; i < 256; ++i) {
            const uint32_t rgb = PaletteColour(uint8_t(i));
            const uint8_t bytes[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
            memcpy(&Entry[i], bytes, 4);
        }
    }
};

} // namespace

void ExpandFrameToRgba(const uint8_t* frame, uint32_t* rgba) {
    static const RgbaTable table;
    for (int i = 0; i < DisplayWidth * DisplayHeight; ++i) rgba[i] = table.Entry[frame[i]];
}
