// Which drawn texts still show is decided when a front end asks, from the frame as it is then:
// the drawing primitives stay as they are, and whatever covers a text (a fill, a line, a picture,
// another text) is caught by looking at the text's own pixels.
#include "core/graphics/drawn_text.h"

#include <cstring>

#include "core/graphics/text.h"

namespace {

uint16_t Read16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool OnScreen(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
}

// Whether the text's ink is all still in its colour, with at least one pixel of it on the
// screen. Walks the glyphs as DrawText lays them out, with the same checks on the table.
bool InkIntact(const DisplayText& text) {
    const uint8_t* table = FontTableFor(text.Font);
    const uint32_t size = FontTableSizeFor(text.Font);
    if (size < 8) return false;
    const uint16_t first = Read16(table + 2);
    const int listed = Read16(table + 4) - first + 1;
    const uint32_t codes =
        listed > 0 && uint32_t(listed) < (size - 8) / 4 ? uint32_t(listed) : (size - 8) / 4;
    const uint8_t height = table[7];
    int pen = text.X;
    int ink = 0;
    for (const uint8_t* c = reinterpret_cast<const uint8_t*>(text.Text); *c; ++c) {
        if (uint32_t(*c - first) >= codes) continue;
        const uint8_t* entry = table + 8 + 4 * (*c - first);
        const uint8_t width = entry[1];
        const int left = pen;
        pen += width + 1;
        const uint32_t offset = uint32_t(entry[0]) << 16 | uint32_t(entry[3]) << 8 | entry[2];
        const int bytesPerRow = (width + 7) / 8;
        if (offset > size || uint32_t(height * bytesPerRow) > size - offset) continue;
        const uint8_t* rows = table + offset;
        for (int j = 0; j < height; ++j)
            for (int k = 0; k < 8 * bytesPerRow; ++k) {
                if (!(rows[j * bytesPerRow + k / 8] & (0x80 >> (k % 8)))) continue;
                const int x = left + k, y = text.Y + j;
                if (!OnScreen(x, y)) continue;
                ++ink;
                if (Instrument.FrameBuffer[x + y * ScreenWidth] != text.Colour) return false;
            }
    }
    return ink > 0;
}

// A text whose whole box is its colour cannot be read, though its ink is all there (a fill of
// its own colour over it).
bool StandsOut(const DisplayText& text) {
    for (int y = text.Y; y < text.Y + text.Height; ++y)
        for (int x = text.X; x < text.X + text.Width; ++x)
            if (OnScreen(x, y) && Instrument.FrameBuffer[x + y * ScreenWidth] != text.Colour)
                return true;
    return false;
}

// Entry i of the drawn texts as one DisplayText.
DisplayText Entry(int i) {
    const DrawnTextRecord& drawn = Instrument.DrawnTexts;
    DisplayText text = {};
    text.X = drawn.X[i];
    text.Y = drawn.Y[i];
    text.Width = drawn.Width[i];
    text.Height = drawn.Height[i];
    text.Font = drawn.Font[i];
    text.Colour = drawn.Colour[i];
    memcpy(text.Text, drawn.Text[i], sizeof text.Text);
    return text;
}

// Whether entry a comes before entry b in reading order.
bool ReadsBefore(int a, int b) {
    const DrawnTextRecord& drawn = Instrument.DrawnTexts;
    return drawn.Y[a] != drawn.Y[b] ? drawn.Y[a] < drawn.Y[b] : drawn.X[a] < drawn.X[b];
}

// The same text drawn again at the same place (same font) counts once, where it was drawn last.
bool DrawnAgain(int i) {
    const DrawnTextRecord& texts = Instrument.DrawnTexts;
    for (int j = i + 1; j < texts.Count; ++j)
        if (texts.X[j] == texts.X[i] && texts.Y[j] == texts.Y[i] &&
            texts.Font[j] == texts.Font[i] && strcmp(texts.Text[j], texts.Text[i]) == 0)
            return true;
    return false;
}

} // namespace

// Called for every text of every frame, so it only writes the text down; what covers it and
// whether it was drawn again at the same place are for ListShownTexts, when a front end asks.
void NoteDrawnText(int16_t top, const char* text, uint8_t font, ColorIndex colour) {
    DrawnTextRecord& texts = Instrument.DrawnTexts;
    const int16_t left = Instrument.TextStartX;
    // An unknown id draws in the 8 font, and is listed as what it drew in.
    const uint8_t listed = FontTableFor(font) == FontTableFor(8) ? 8 : font;
    if (texts.Count >= DisplayTextCapacity) return;
    const int i = texts.Count++;
    texts.X[i] = left;
    texts.Y[i] = top;
    texts.Width[i] = int16_t(Instrument.TextEndX - left);
    texts.Height[i] = FontTableSizeFor(font) >= 8 ? FontTableFor(font)[7] : 0;
    texts.Font[i] = listed;
    texts.Colour[i] = colour;
    // Kept up to DisplayTextMaxLength characters.
    char* to = texts.Text[i];
    size_t length = 0;
    for (; length < size_t(DisplayTextMaxLength) && text[length]; ++length)
        to[length] = text[length];
    to[length] = '\0';
}

void ForgetDrawnTexts() {
    Instrument.DrawnTexts.Count = 0;
    Instrument.DrawnTexts.VisibleCount = 0;
}

int ListShownTexts() {
    DrawnTextRecord& texts = Instrument.DrawnTexts;
    uint8_t count = 0;
    for (uint8_t i = 0; i < texts.Count; ++i) {
        const DisplayText text = Entry(i);
        if (DrawnAgain(i) || !InkIntact(text) || !StandsOut(text)) continue;
        // Insertion into reading order; equal places keep their drawing order.
        uint8_t at = count++;
        while (at > 0 && ReadsBefore(i, texts.Visible[at - 1])) {
            texts.Visible[at] = texts.Visible[at - 1];
            --at;
        }
        texts.Visible[at] = i;
    }
    texts.VisibleCount = count;
    return count;
}

DisplayText ShownTextAt(int index) {
    const DrawnTextRecord& texts = Instrument.DrawnTexts;
    if (index < 0 || index >= texts.VisibleCount) return DisplayText{};
    return Entry(texts.Visible[index]);
}
