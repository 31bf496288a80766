// Pixels the primitives light, read back from the frame buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "core/graphics/data/trig_tables.h"
#include "core/graphics/framebuffer.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Collects every non-zero pixel in the frame buffer, so each test clears the frame before drawing.
Pixels Lit() {
    Pixels lit;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (Instrument.FrameBuffer[x + y * ScreenWidth] != 0) lit.insert({x, y});
    return lit;
}

struct LineCase {
    int x0, y0, x1, y1;
    Pixels expected;
};

TEST(DrawLine, LightsTheBresenhamPixelsFromItsStart) {
    // Each line is traced from its own start, so reversing the ends changes the pixels: 0,0 to 4,2
    // lights 1,0 and 3,1, while 4,2 to 0,0 lights 3,2 and 1,1. The last case lights only x 158 and
    // 159, since x 160 is off screen.
    const LineCase cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {0, 0, 5, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {158, 2, 162, 2, {{158, 2}, {159, 2}}},
    };
    for (const LineCase& c : cases) {
        ClearFrame();
        DrawLine(uint16_t(c.x0), uint16_t(c.y0), uint16_t(c.x1), uint16_t(c.y1), 7);
        EXPECT_EQ(Lit(), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST(Primitives, ClipEveryPixelOnItsOwn) {
    ClearFrame();
    SetPixel(160, 0, 1);
    SetPixel(0, 120, 1);
    // uint16_t(-1) is 65535, far off screen, so nothing is lit.
    SetPixel(uint16_t(-1), 5, 1);
    EXPECT_TRUE(Lit().empty());

    DrawHLine(10, 5, 3, 1); // start after end: nothing
    EXPECT_TRUE(Lit().empty());
    DrawHLine(5, 5, 3, 1);
    EXPECT_EQ(Lit(), (Pixels{{5, 3}}));

    ClearFrame();
    // Only columns 150 to 159 are on screen, which makes ten pixels.
    DrawHLine(150, 170, 0, 1); // off-screen steps are skipped, not cut short
    EXPECT_EQ(Lit().size(), 10u);
    ClearFrame();
    // Rows 110 to 119 are drawn, ten pixels, because row 120 is off screen.
    DrawVLine(110, 65535, 0, 1); // an end of -1 still ends
    EXPECT_EQ(Lit().size(), 10u);
}

TEST(Primitives, RectanglesOfOneRowDrawNothingAndReversedEdgesAreLeftOut) {
    ClearFrame();
    // A rectangle whose top and bottom rows are equal draws nothing, whether outlined or filled.
    DrawRect(10, 20, 30, 20, 1);
    FillRect(10, 20, 30, 20, 1);
    EXPECT_TRUE(Lit().empty());

    // Rows 20 and 21 times columns 10 to 30 give 2 x 21 = 42 pixels.
    FillRect(10, 20, 30, 21, 1);
    EXPECT_EQ(Lit().size(), 42u);

    ClearFrame();
    DrawRect(30, 10, 20, 40, 1); // x0 > x1: only the two vertical edges
    Pixels expected;
    for (int y = 10; y <= 40; ++y) expected.insert({30, y}), expected.insert({20, y});
    EXPECT_EQ(Lit(), expected);

    ClearFrame();
    // Columns 2 to 5 and rows 3 to 6 form a 4 x 4 square; its 16 cells minus the 4 inside leave
    // 12.
    DrawRect(2, 3, 5, 6, 1);
    EXPECT_EQ(Lit().size(), 12u); // the outline of a 4 x 4 square
}

TEST(DrawArc, KnobIconArcTruncatesTowardZero) {
    ClearFrame();
    // An arc of radius 20 centred at 80, 124, running from 220 to 320 degrees.
    DrawArc(80, 124, 20, 220, 320, 1);
    const Pixels lit = Lit();
    EXPECT_TRUE(lit.count({65, 112}));
    EXPECT_TRUE(lit.count({95, 111}));
    EXPECT_TRUE(lit.count({80, 104}));
    // 269 and 271 degrees: 20 x sin is -19.997, truncated to -19.
    EXPECT_TRUE(lit.count({80 + int(20 * CosDeg(269)), 105}));
    EXPECT_EQ(int(20 * SinDeg(269)), -19);
    // The arc's ends lie about 13 pixels above the centre and its top 20 above, so no lit pixel
    // falls below row 112.
    for (const auto& p : lit) EXPECT_LE(p.second, 112);
}

TEST(TrigTables, MatchSineAndCosineOfWholeDegrees) {
    for (int k = 0; k <= 360; ++k) {
        // Multiplying by pi over 180 converts degrees to radians. Exact equality requires each
        // table entry to be the float rounding of the double result.
        const double a = k * 0.017453292519943295;
        EXPECT_EQ(SinPos[k], float(std::sin(a)));
        EXPECT_EQ(CosPos[k], float(std::cos(a)));
        EXPECT_EQ(SinNeg[k], float(std::sin(-a)));
        EXPECT_EQ(CosNeg[k], float(std::cos(-a)));
        // SinDeg of a negative angle reads SinNeg at its magnitude, and CosDeg of a positive angle
        // reads CosPos.
        EXPECT_EQ(SinDeg(int16_t(-k)), SinNeg[k]);
        EXPECT_EQ(CosDeg(int16_t(k)), CosPos[k]);
    }
    EXPECT_EQ(SinNeg[0], 0.0f);
    EXPECT_EQ(CosNeg[0], 1.0f);
}

} // namespace
