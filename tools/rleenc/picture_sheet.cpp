// Draws the eight stored pictures through the decoder, each with its name, onto one PNG sheet
// for looking at them: picture_sheet OUT.png
#include <cstdio>
#include <string>

#include "core/graphics/data/images.h"
#include "core/graphics/framebuffer.h"
#include "core/graphics/text.h"
#include "core/system/palette.h"
#include "rgb_png.h"

namespace {

struct Entry {
    const char* Name;
    const RleImage* Image;
};

const Entry Entries[] = {
    {"ImgExclamation", &ImgExclamation}, {"ImgQuestion", &ImgQuestion},
    {"ImgAltSetup", &ImgAltSetup},       {"ImgVsiSetup", &ImgVsiSetup},
    {"ImgAsiSetup", &ImgAsiSetup},       {"ImgTimersSetup", &ImgTimersSetup},
    {"ImgMiscSetup", &ImgMiscSetup},     {"ImgAdcValues", &ImgAdcValues},
};

// Each cell is 110 x 72 display pixels drawn twice as large, so with four columns and two rows the
// sheet is 880 x 288 pixels.
constexpr int CellW = 110, CellH = 72, Columns = 4, Rows = 2, Scale = 2;
constexpr int PicX = 30, PicY = 2;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: picture_sheet OUT.png\n");
        return 2;
    }
    const int w = CellW * Columns * Scale, h = CellH * Rows * Scale;
    RgbPicture sheet(w, h);
    for (int k = 0; k < Columns * Rows; ++k) {
        // Every picture is drawn into the shared frame buffer after clearing it, then copied out
        // before the next picture overwrites it.
        ClearFrame();
        DrawRleImage(PicX, PicY, *Entries[k].Image);
        DrawText(CellW / 2, 55, Entries[k].Name + 3, 8, AlignCentre, ClrGrey); // without "Img"
        const int ox = (k % Columns) * CellW, oy = (k / Columns) * CellH;
        for (int y = 0; y < CellH * Scale; ++y)
            for (int x = 0; x < CellW * Scale; ++x) {
                // Only the top-left CellW x CellH corner of the frame buffer reaches the sheet,
                // and each display pixel becomes a Scale x Scale block.
                const ColorIndex c = Instrument.FrameBuffer[x / Scale + (y / Scale) * ScreenWidth];
                // A faint frame around each picture shows its 50 x 50 square.
                const int px = x / Scale - PicX, py = y / Scale - PicY;
                // edge takes columns -1 and 50 relative to the picture and edgeRow rows -1 and 50,
                // each only across -1..50, so the frame traces a 52-pixel square just outside the
                // 50 x 50 area.
                const bool edge = (px == -1 || px == 50) && py >= -1 && py <= 50;
                const bool edgeRow = (py == -1 || py == 50) && px >= -1 && px <= 50;
                const uint32_t v = edge || edgeRow ? 0x303048 : Palette[c];
                sheet.Put(ox * Scale + x, oy * Scale + y, v);
            }
    }
    std::string error;
    if (!WriteRgbPng(argv[1], sheet, error)) {
        fprintf(stderr, "picture_sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
