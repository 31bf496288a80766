// The shared frame of the menu screens, read back as pixels: header, rows and their colours,
// scroll bar, footers, knob symbol and step indicator.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "core/graphics/furniture.h"
#include "core/graphics/text.h"
#include "core/menus/screen_machine.h"
#include "core/system/run_loop.h"

namespace {

// Pixels are stored row by row, so (x, y) is at x + y * ScreenWidth; nothing checks the bounds, so
// callers must keep x within 0 to 159 and y within 0 to 119.
ColorIndex At(int x, int y) {
    return Instrument.FrameBuffer[x + y * ScreenWidth];
}

// Colours inked (non-black) inside a rectangle, inclusive.
std::set<int> InkIn(int x0, int y0, int x1, int y1) {
    // A set is used, so a rectangle drawn in one colour equals a one-element set however many
    // pixels it covers, and an all-black rectangle gives an empty set.
    std::set<int> ink;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (At(x, y) != ClrBlack) ink.insert(At(x, y));
    return ink;
}

// The whole frame buffer is copied, so two drawings can be compared pixel for pixel with one
// EXPECT_EQ.
std::vector<ColorIndex> Snapshot() {
    return std::vector<ColorIndex>(Instrument.FrameBuffer,
                                   Instrument.FrameBuffer + sizeof Instrument.FrameBuffer);
}

// Every test here draws into the global Instrument, so each starts from the same powered-on state
// with the menu reset and a black frame.
class Furniture : public ::testing::Test {
  protected:
    void SetUp() override {
        PowerOnSequence();
        ResetMenuState(0);
        // ClearFrame runs after the two steps before it, so whatever they leave in the frame
        // buffer is wiped before the drawing under test.
        ClearFrame();
    }
};

// One list length, with the inclusive first and last rows of the thumb expected at each cursor
// position, in position order.
struct ThumbCase {
    uint16_t Count;
    std::vector<std::pair<int, int>> Rows; // first and last thumb row, by position
};

TEST_F(Furniture, ScrollBarThumbRowsForEveryListLength) {
    // The track runs from row 30 to row 98, which is 69 rows, and each thumb takes about 69 /
    // Count of them. For example, Count 4 gives thumbs of about 17 rows: 30-47, 47-64, 64-81 and
    // 81-98. Neighbouring thumbs may share a boundary row, and Count 1 fills the whole track.
    const ThumbCase cases[] = {
        {1, {{30, 98}}},
        {2, {{30, 64}, {64, 98}}},
        {4, {{30, 47}, {47, 64}, {64, 81}, {81, 98}}},
        {6, {{30, 41}, {41, 52}, {52, 63}, {63, 74}, {75, 86}, {86, 97}}},
        {8, {{30, 38}, {38, 46}, {47, 55}, {55, 63}, {64, 72}, {72, 80}, {81, 89}, {89, 97}}},
        {12,
         {{30, 35},
          {35, 40},
          {41, 46},
          {46, 51},
          {52, 57},
          {58, 63},
          {63, 68},
          {69, 74},
          {74, 79},
          {80, 85},
          {86, 91},
          {91, 96}}},
    };
    for (const ThumbCase& c : cases) {
        for (size_t position = 0; position < c.Rows.size(); ++position) {
            SCOPED_TRACE(testing::Message() << "count " << c.Count << " position " << position);
            // The frame is cleared for each position, so the check below sees exactly one thumb.
            ClearFrame();
            DrawMenuScrollBar(uint16_t(position), c.Count);
            const auto [top, bottom] = c.Rows[position];
            for (int y = 0; y < ScreenHeight; ++y) {
                const bool thumb = y >= top && y <= bottom;
                // Columns 153 to 159 form the scroll bar's strip. The track is the single column
                // 156, while the thumb lights all seven columns of its rows.
                for (int x = 153; x <= 159; ++x) {
                    const bool track = x == 156 && y >= 30 && y <= 98;
                    ASSERT_EQ(At(x, y), thumb || track ? ClrWhite : ClrBlack) << x << ", " << y;
                }
            }
            // The scroll bar must leave every column to the left of its strip untouched.
            EXPECT_TRUE(InkIn(0, 0, 152, 119).empty());
        }
    }
}

TEST_F(Furniture, ScrollBarOfAnEmptyOrLongListIsTrackOnly) {
    // Zero is an empty list. 69 gives one track row per entry. 500 is far beyond the track. In all
    // three cases only the track is drawn.
    for (uint16_t count : {0, 69, 500}) {
        ClearFrame();
        DrawMenuScrollBar(0, count);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 153; x <= 159; ++x) {
                const bool track = x == 156 && y >= 30 && y <= 98;
                ASSERT_EQ(At(x, y), track ? ClrWhite : ClrBlack) << count << ": " << x << ", " << y;
            }
    }
}

struct RowCase {
    // The menu state to set, the visible row to draw, and the one colour expected for the label
    // and the one for the value.
    uint8_t TopRow, Cursor, EditMode;
    int8_t Row;
    ColorIndex Label, Value;
};

TEST_F(Furniture, MenuRowColoursFollowCursorAndEditMode) {
    // The highlighted row is Cursor - TopRow, which is 1 - 0 = 1 and 6 - 2 = 4 here. On that row
    // both parts are red, or only the value is red while EditMode is 1. Every other row is white.
    const RowCase cases[] = {
        {0, 1, 0, 1, ClrRed, ClrRed},     {0, 1, 1, 1, ClrWhite, ClrRed},
        {0, 1, 0, 2, ClrWhite, ClrWhite}, {0, 1, 1, 0, ClrWhite, ClrWhite},
        {2, 6, 0, 4, ClrRed, ClrRed},     {2, 6, 1, 4, ClrWhite, ClrRed},
        {2, 6, 0, 3, ClrWhite, ClrWhite}, {2, 6, 0, 0, ClrWhite, ClrWhite},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "TopRow " << int(c.TopRow) << " Cursor " << int(c.Cursor) << " EditMode "
                     << int(c.EditMode) << " row " << int(c.Row));
        Instrument.MenuState.TopRow = c.TopRow;
        Instrument.MenuState.Cursor = c.Cursor;
        Instrument.MenuState.EditMode = c.EditMode;
        ClearFrame();
        DrawMenuRow(c.Row, "ALTITUDE UNIT: ", "FEET");
        // Rows are 15 pixels tall and start at y 26, just below the header rule on row 25, so row
        // 4 spans y 86 to 100.
        const int y = c.Row * 15 + 26;
        // The value starts where the label's advance ends.
        EXPECT_EQ(Instrument.TextStartX, 124);
        EXPECT_EQ(InkIn(0, y, 123, y + 14), std::set<int>{c.Label});
        EXPECT_EQ(InkIn(124, y, 159, y + 14), std::set<int>{c.Value});
        // Nothing may be drawn above or below the row's 15-pixel band.
        EXPECT_TRUE(InkIn(0, 0, 159, y - 1).empty());
        EXPECT_TRUE(InkIn(0, y + 15, 159, 119).empty());
    }
}

TEST_F(Furniture, RowsOutsideTheListDrawNothing) {
    // Only rows 0 to 4 are visible. Negative rows, and rows from 5 up to the int8_t maximum of
    // 127, must be skipped by both row drawers.
    for (int8_t row : {int8_t(-2), int8_t(-1), int8_t(5), int8_t(127)}) {
        ClearFrame();
        DrawMenuRow(row, "LABEL ", "VALUE");
        DrawMenuItem(row, "ITEM", ClrRed);
        EXPECT_TRUE(InkIn(0, 0, 159, 119).empty()) << int(row);
    }
    ClearFrame();
    // Row 4 is the last visible row, so its item must still be drawn, starting at y 86.
    DrawMenuItem(4, "ADC VALUES", ClrRed);
    EXPECT_EQ(InkIn(0, 86, 159, 101), std::set<int>{ClrRed});
    EXPECT_TRUE(InkIn(0, 0, 159, 85).empty());
}

TEST_F(Furniture, StepIndicatorOnlyOnTheCursorAndForSmallSteps) {
    struct Case {
        uint16_t Step;
        uint8_t Item;
        const char* Text; // nullptr: nothing drawn
    };
    // The indicator appears only when the item is the cursor's (2) and the step is 1, 10 or 100. A
    // step of 1000 or 5, or another item, draws nothing.
    const Case cases[] = {{1, 2, "X1"},       {10, 2, "X10"},  {100, 2, "X100"},
                          {1000, 2, nullptr}, {5, 2, nullptr}, {10, 3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EditStep " << c.Step << " item " << int(c.Item));
        Instrument.MenuState.Cursor = 2;
        Instrument.MenuState.EditStep = c.Step;
        ClearFrame();
        // The expected frame is built by drawing the indicator text directly: "X" followed by the
        // step, centred on x 134 at y 104. The indicator's own drawing must then match it exactly.
        if (c.Text) DrawText(134, 104, c.Text, 8, AlignCentre, ClrWhite);
        const std::vector<ColorIndex> expected = Snapshot();
        ClearFrame();
        DrawStepIndicator(c.Item);
        EXPECT_EQ(Snapshot(), expected);
        // This also proves that the text stays in the right footer cell, from x 107 onwards.
        if (c.Text) { EXPECT_EQ(InkIn(107, 103, 159, 119), std::set<int>{ClrWhite}); }
    }
}

TEST_F(Furniture, KnobIconIsAnArcWithTwoFilledHeads) {
    // The Furniture fixture has already cleared the frame, so every lit pixel below comes from the
    // icon.
    DrawKnobIcon();
    // The arc over the top of the cell, and both heads filled.
    const std::pair<int, int> lit[] = {
        {65, 112}, {80, 104}, {95, 111}, {60, 109},  {70, 114}, {62, 118}, {61, 110},
        {61, 111}, {62, 111}, {62, 117}, {63, 116},  {64, 112}, {65, 113}, {66, 115},
        {67, 114}, {68, 114}, {90, 114}, {100, 109}, {98, 118}, {92, 114}, {93, 114},
        {94, 113}, {95, 115}, {96, 112}, {97, 116},  {98, 111}, {99, 111}};
    for (const auto& [x, y] : lit) EXPECT_EQ(At(x, y), ClrWhite) << x << ", " << y;
    // Nothing inside the arc, and everything within the middle cell.
    EXPECT_EQ(At(80, 110), ClrBlack);
    EXPECT_EQ(At(80, 106), ClrBlack);
    // The whole icon must stay inside the middle footer cell, columns 54 to 105 and rows 104 to
    // 119.
    EXPECT_TRUE(InkIn(0, 0, 159, 103).empty());
    EXPECT_TRUE(InkIn(0, 0, 53, 119).empty());
    EXPECT_TRUE(InkIn(106, 0, 159, 119).empty());
    EXPECT_EQ(InkIn(54, 104, 105, 119), std::set<int>{ClrWhite});
}

TEST_F(Furniture, FooterWithoutALabelIsRulesAndKnob) {
    ClearFrame();
    // The reference footer is built by hand: a rule on row 102, cell dividers at columns 53 and
    // 106, and the knob in the middle cell.
    DrawHLine(0, 159, 102, ClrWhite);
    DrawVLine(102, 119, 53, ClrWhite);
    DrawVLine(102, 119, 106, ClrWhite);
    DrawKnobIcon();
    const std::vector<ColorIndex> bare = Snapshot();
    // Kind 0, kind 4 and the out-of-range value 255 must all draw no label.
    for (FooterKind kind : {FooterKind(0), FooterKind(4), FooterKind(255)}) {
        ClearFrame();
        DrawFooter(kind);
        EXPECT_EQ(Snapshot(), bare) << int(kind);
    }
    // With a label only the left cell changes; "EXIT" inks columns 9 to 42.
    ClearFrame();
    DrawFooter(FooterExit);
    EXPECT_EQ(Instrument.TextStartX, 9);
    // TextEndX is one past the last inked column, so 43 follows ink that ends at column 42.
    EXPECT_EQ(Instrument.TextEndX, 43);
    EXPECT_EQ(InkIn(0, 103, 8, 119), std::set<int>{});
    EXPECT_EQ(InkIn(9, 103, 42, 119), std::set<int>{ClrWhite});
    EXPECT_EQ(InkIn(43, 103, 52, 119), std::set<int>{});
    // Everything from the first divider rightwards must match the bare footer; 160 here is the
    // screen width.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 53; x < ScreenWidth; ++x)
            ASSERT_EQ(At(x, y), bare[size_t(x + y * 160)]) << x << ", " << y;
}

TEST_F(Furniture, YesNoFooterHasLabelsAndNoKnob) {
    DrawYesNoFooter();
    EXPECT_EQ(Instrument.TextStartX, 120); // "YES" centred on 134
    EXPECT_EQ(InkIn(0, 103, 52, 119), std::set<int>{ClrWhite});
    // The middle cell is empty: this footer draws no knob.
    EXPECT_TRUE(InkIn(54, 103, 105, 119).empty());
    EXPECT_TRUE(InkIn(107, 103, 119, 119).empty());
    EXPECT_EQ(InkIn(120, 103, 159, 119), std::set<int>{ClrWhite});
    // The footer rule and both cell dividers are drawn just as in DrawFooter.
    for (int x = 0; x < ScreenWidth; ++x) EXPECT_EQ(At(x, 102), ClrWhite) << x;
    for (int y = 102; y < ScreenHeight; ++y) {
        EXPECT_EQ(At(53, y), ClrWhite) << y;
        EXPECT_EQ(At(106, y), ClrWhite) << y;
    }
}

TEST_F(Furniture, HeaderWithoutTitlesIsLogoAndRule) {
    // With empty titles only the logo is drawn, in the first 80 columns.
    DrawHeader("", "");
    // "T" red, "ovek" white from column 15, nothing to the right of the logo.
    EXPECT_EQ(InkIn(0, 0, 14, 24), std::set<int>{ClrRed});
    EXPECT_EQ(InkIn(15, 0, 159, 24), std::set<int>{ClrWhite});
    EXPECT_TRUE(InkIn(80, 0, 159, 24).empty());
    // The header rule on row 25 spans the full width, and nothing is drawn below it.
    for (int x = 0; x < ScreenWidth; ++x) EXPECT_EQ(At(x, 25), ClrWhite) << x;
    EXPECT_TRUE(InkIn(0, 26, 159, 119).empty());

    ClearFrame();
    DrawHeader("MAIN MENU", "SETUP");
    // The titles are red and lie from column 90 onwards.
    EXPECT_EQ(InkIn(90, 0, 159, 24), std::set<int>{ClrRed});
    EXPECT_EQ(Instrument.TextEndX, 158); // the second title ends at the right margin too
}

} // namespace
