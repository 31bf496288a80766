#include "core/graphics/text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/graphics/data/fonts.h"
#include "core/graphics/drawn_text.h"

namespace {

struct StoredFont {
    FontId Id;
    const uint8_t* Table;
    const uint32_t* Size; // in bytes
};

// The first is the one unknown ids fall back to.
const StoredFont StoredFonts[] = {
    {8, Font8, &Font8Size},    {9, Font9, &Font9Size},    {10, Font10, &Font10Size},
    {12, Font12, &Font12Size}, {16, Font16, &Font16Size}, {20, Font20, &Font20Size},
    {24, Font24, &Font24Size}, {30, Font30, &Font30Size}, {34, Font34, &Font34Size},
};

const StoredFont& StoredFontFor(FontId font) {
    for (const StoredFont& stored : StoredFonts)
        if (stored.Id == font) return stored;
    return StoredFonts[0];
}

uint16_t Read16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

const uint8_t* FontTableFor(FontId font) {
    return StoredFontFor(font).Table;
}

uint32_t FontTableSizeFor(FontId font) {
    return *StoredFontFor(font).Size;
}

// For each glyph byte, the eight pixels it covers as a byte mask in memory order (leftmost pixel
// first): 0xFF where the bit is set. Lets a glyph that lies wholly on the screen be drawn with
// masked writes of several pixels at a time instead of a test per pixel.
static constexpr std::array<std::array<uint8_t, 8>, 256> ByteMasks = [] {
    std::array<std::array<uint8_t, 8>, 256> masks{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k) masks[size_t(b)][size_t(k)] = (b & (0x80 >> k)) ? 0xFF : 0x00;
    return masks;
}();

// Inks the set bits of one glyph byte at frame index at (eight pixels of one row, all on the
// screen) with one masked write. Pixels under clear bits are written back unchanged.
static inline void DrawByte(uint8_t bits, int at, uint64_t colour8) {
    uint64_t mask, pixels;
    std::memcpy(&mask, ByteMasks[bits].data(), 8);
    std::memcpy(&pixels, Instrument.FrameBuffer + at, 8);
    pixels = (pixels & ~mask) | (colour8 & mask);
    std::memcpy(Instrument.FrameBuffer + at, &pixels, 8);
}

// Coordinates are 16-bit and wrap: column pen + c is on the screen exactly when (pen + c) mod 2^16
// is below the screen width. With c at most 255 that is the same as reading pen as a signed
// 16-bit number and asking whether pen + c lies in [0, ScreenWidth), which lets whole glyphs and
// rows off the screen be skipped at once. Pixels are written straight into the frame buffer, with
// exactly the clipping SetPixel applies, so the result is the same pixel for pixel.
//
// Every read stays inside the table's stored size: a code whose entry lies past the end counts
// as one the font does not hold, and a glyph whose rows would pass the end advances the pen but
// draws nothing. The stored tables pass both tests throughout; a damaged one cannot make the
// renderer read past it.
void DrawText(uint16_t x, uint16_t y, const char* text, FontId font, TextAlign align,
              ColorIndex colour) {
    const StoredFont& stored = StoredFontFor(font);
    const uint8_t* table = stored.Table;
    const uint32_t size = *stored.Size;
    // The codes with an entry inside the table: first .. first + codes - 1.
    uint16_t first = 0;
    uint32_t codes = 0;
    uint8_t height = 0;
    if (size >= 8) {
        first = Read16(table + 2);
        const int listed = Read16(table + 4) - first + 1;
        codes = listed > 0 ? std::min(uint32_t(listed), (size - 8) / 4) : 0;
        height = table[7];
    }
    const auto hasEntry = [&](uint8_t c) { return uint32_t(c - first) < codes; };
    const uint8_t* s = reinterpret_cast<const uint8_t*>(text);

    // A code without a glyph entry draws nothing and advances nothing, so the table is never
    // read outside its entries.
    uint16_t pen = x;
    if (align != AlignLeft) {
        uint16_t total = 0;
        for (const uint8_t* c = s; *c; ++c)
            if (hasEntry(*c)) total = uint16_t(total + table[8 + 4 * (*c - first) + 1] + 1);
        pen = align == AlignRight ? uint16_t(x - total) : uint16_t(x - (total >> 1));
    }
    Instrument.TextStartX = int16_t(pen);

    const int top = int16_t(y);
    const int rowFirst = top < 0 ? -top : 0;
    const int rowEnd = ScreenHeight - top < height ? ScreenHeight - top : height;
    const uint64_t colour8 = 0x0101010101010101ull * colour;

    for (; *s; ++s) {
        if (!hasEntry(*s)) continue;
        const uint8_t* entry = table + 8 + 4 * (*s - first);
        const uint8_t width = entry[1];
        const int left = int16_t(pen);
        pen = uint16_t(pen + width + 1);
        if (rowFirst >= rowEnd || left >= ScreenWidth || left + width <= 0) continue;

        const uint32_t offset = uint32_t(entry[0]) << 16 | uint32_t(entry[3]) << 8 | entry[2];
        const int bytesPerRow = (width + 7) / 8;
        if (offset > size || uint32_t(height * bytesPerRow) > size - offset) continue;
        const uint8_t* row = table + offset + rowFirst * bytesPerRow;
        int line = (top + rowFirst) * ScreenWidth + left;
        if (left >= 0 && left + 8 * bytesPerRow <= ScreenWidth) {
            // All the glyph's bytes are on the screen: one masked write each, no tests per pixel.
            const uint8_t* end = row + (rowEnd - rowFirst) * bytesPerRow;
            switch (bytesPerRow) {
            case 1:
                // Narrow glyphs are mostly blank above and below their ink: skip those rows.
                while (row < end && !row[0]) ++row, line += ScreenWidth;
                while (end > row && !end[-1]) --end;
                for (; row < end; ++row, line += ScreenWidth) DrawByte(row[0], line, colour8);
                break;
            case 2:
                for (; row < end; row += 2, line += ScreenWidth) {
                    DrawByte(row[0], line, colour8);
                    DrawByte(row[1], line + 8, colour8);
                }
                break;
            case 3:
                for (; row < end; row += 3, line += ScreenWidth) {
                    DrawByte(row[0], line, colour8);
                    DrawByte(row[1], line + 8, colour8);
                    DrawByte(row[2], line + 16, colour8);
                }
                break;
            default:
                for (; row < end; row += bytesPerRow, line += ScreenWidth)
                    for (int b = 0; b < bytesPerRow; ++b) DrawByte(row[b], line + 8 * b, colour8);
                break;
            }
            continue;
        }
        // Partly off the screen: bytes wholly on it as above, the others pixel by pixel.
        for (int j = rowFirst; j < rowEnd; ++j, row += bytesPerRow, line += ScreenWidth) {
            for (int b = 0; b < bytesPerRow; ++b) {
                const int x0 = left + 8 * b;
                uint8_t bits = row[b];
                if (x0 >= 0 && x0 + 8 <= ScreenWidth) {
                    DrawByte(bits, line + 8 * b, colour8);
                    continue;
                }
                for (int k = 0; bits; ++k, bits = uint8_t(bits << 1))
                    if ((bits & 0x80) && unsigned(x0 + k) < ScreenWidth)
                        Instrument.FrameBuffer[line + 8 * b + k] = colour;
            }
        }
    }
    Instrument.TextEndX = int16_t(pen);
    NoteDrawnText(int16_t(y), text, font, colour);
}
