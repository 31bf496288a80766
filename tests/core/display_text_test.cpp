// The display's text as the core keeps it: what shows is listed, in reading order, and a text
// covered after it was drawn is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frontend.h"
#include "core/graphics/framebuffer.h"
#include "core/graphics/rle.h"
#include "core/graphics/data/images.h"
#include "core/graphics/text.h"

namespace {

// The texts listed now, each as "TEXT@X,Y".
std::vector<std::string> Listed() {
    // Each entry becomes TEXT@X,Y, so that whole lists compare as strings.
    std::vector<std::string> texts;
    const int count = DisplayTextCount();
    for (int i = 0; i < count; ++i) {
        const DisplayText text = DisplayTextAt(i);
        texts.push_back(std::string(text.Text) + "@" + std::to_string(text.X) + "," +
                        std::to_string(text.Y));
    }
    return texts;
}

using Texts = std::vector<std::string>;

// Worked cases: listing sorts by Y, then X, so A drawn after B on row 50 comes first. A text is
// dropped once any later fill, line, picture or text touches its box, even a fill of its own
// colour. A text redrawn on its box is listed once.
TEST(DisplayText, ListsWhatShowsInReadingOrderAndNotWhatWasCovered) {
    const struct {
        const char* what;
        void (*draw)();
        Texts listed;
    } cases[] = {
        {"reading order: top to bottom, then left to right",
         [] {
             DrawText(80, 50, "B", 8, AlignLeft, ClrWhite);
             DrawText(10, 50, "A", 8, AlignLeft, ClrWhite);
             DrawText(60, 10, "TOP", 8, AlignLeft, ClrRed);
         },
         {"TOP@60,10", "A@10,50", "B@80,50"}},
        {"a fill over a text",
         [] {
             DrawText(10, 10, "GONE", 12, AlignLeft, ClrWhite);
             FillRect(0, 0, 159, 40, ClrRed);
             DrawText(10, 60, "KEPT", 12, AlignLeft, ClrWhite);
         },
         {"KEPT@10,60"}},
        {"a fill over part of a text",
         [] {
             DrawText(10, 10, "HALF", 12, AlignLeft, ClrWhite);
             FillRect(30, 0, 159, 40, ClrYellow);
         },
         {}},
        {"a fill of the text's own colour over its box",
         [] {
             DrawText(10, 10, "WHITE", 9, AlignLeft, ClrWhite);
             FillRect(0, 0, 159, 40, ClrWhite);
         },
         {}},
        {"a line through a text",
         [] {
             DrawText(10, 10, "LINE", 12, AlignLeft, ClrWhite);
             DrawHLine(0, 159, 16, ClrGreen);
         },
         {}},
        {"a picture over a text",
         [] {
             DrawText(10, 60, "UNDER", 12, AlignLeft, ClrWhite);
             DrawRleImage(5, 40, ImgQuestion);
         },
         {}},
        {"another text over a text",
         [] {
             DrawText(10, 10, "OLD", 16, AlignLeft, ClrWhite);
             DrawText(10, 10, "NEW", 16, AlignLeft, ClrRed);
         },
         {"NEW@10,10"}},
        {"a box filled behind a text redrawn on it, as the airspeed readout does",
         [] {
             DrawText(120, 16, "250", 24, AlignRight, ClrWhite);
             // The fill uses the last text's extent, TextStartX to TextEndX, shifted left by one,
             // from row 17 down.
             FillRect(uint16_t(Instrument.TextStartX - 1), 17, uint16_t(Instrument.TextEndX - 1),
                      40, ClrRed);
             // The redrawn right-aligned text ending at 120 is listed at its start, 45.
             DrawText(120, 16, "250", 24, AlignRight, ClrWhite);
         },
         {"250@45,16"}},
        {"black on a yellow box",
         [] {
             DrawText(120, 16, "180", 24, AlignRight, ClrWhite);
             FillRect(uint16_t(Instrument.TextStartX - 1), 17, uint16_t(Instrument.TextEndX - 1),
                      40, ClrYellow);
             DrawText(120, 16, "180", 24, AlignRight, ClrBlack);
         },
         {"180@45,16"}},
        {"off the screen, blank, or empty",
         [] {
             // Text starting off the screen, text of only spaces and empty text are none of them
             // listed.
             DrawText(200, 10, "AWAY", 8, AlignLeft, ClrWhite);
             DrawText(10, 10, "   ", 8, AlignLeft, ClrWhite);
             DrawText(10, 30, "", 8, AlignLeft, ClrWhite);
         },
         {}},
        {"partly off the screen: what shows is intact",
         [] { DrawText(150, 10, "EDGE", 8, AlignLeft, ClrWhite); },
         {"EDGE@150,10"}},
    };
    for (const auto& c : cases) {
        // ClearFrame also empties the list, as ClearingTheFrameStartsTheListAfresh checks, so each
        // case starts with none.
        ClearFrame();
        c.draw();
        EXPECT_EQ(Listed(), c.listed) << c.what;
    }
}

TEST(DisplayText, EachEntryCarriesItsBoxFontAndColour) {
    ClearFrame();
    // For AlignRight, the x given is the right edge: X + Width comes back as 158.
    DrawText(158, 11, "SETUP", 8, AlignRight, ClrRed);
    ASSERT_EQ(DisplayTextCount(), 1);
    const DisplayText text = DisplayTextAt(0);
    EXPECT_STREQ(text.Text, "SETUP");
    EXPECT_EQ(text.X, Instrument.TextStartX);
    EXPECT_EQ(text.Width, Instrument.TextEndX - Instrument.TextStartX);
    EXPECT_EQ(text.X + text.Width, 158);
    EXPECT_EQ(text.Y, 11);
    EXPECT_EQ(text.Font, 8);
    EXPECT_EQ(text.Colour, ClrRed);
    EXPECT_GT(text.Height, 0);
}

TEST(DisplayText, ClearingTheFrameStartsTheListAfresh) {
    ClearFrame();
    DrawText(10, 10, "FIRST", 8, AlignLeft, ClrWhite);
    EXPECT_EQ(DisplayTextCount(), 1);
    ClearFrame();
    EXPECT_EQ(DisplayTextCount(), 0);
    // Asking for an index past the list gives an empty text instead of failing.
    EXPECT_EQ(DisplayTextAt(0).Text[0], '\0') << "an index past the list gives an empty text";
}

TEST(DisplayText, KeepsItsCapacityAndCutsLongTexts) {
    ClearFrame();
    // Texts side by side, none touching another: more than the list holds. Those drawn after
    // it is full are not listed.
    for (int i = 0; i < DisplayTextCapacity + 6; ++i)
        DrawText(uint16_t(i % 16 * 10), uint16_t(i / 16 * 12), "I", 8, AlignLeft, ClrWhite);
    ASSERT_EQ(DisplayTextCount(), DisplayTextCapacity);
    // The last listed entry is at the row of index DisplayTextCapacity - 1, so the list keeps the
    // first texts drawn and drops the later ones.
    EXPECT_EQ(DisplayTextAt(DisplayTextCapacity - 1).Y, (DisplayTextCapacity - 1) / 16 * 12);

    ClearFrame();
    const std::string longText(DisplayTextMaxLength + 10, 'I');
    DrawText(0, 50, longText.c_str(), 8, AlignLeft, ClrWhite);
    ASSERT_EQ(DisplayTextCount(), 1);
    // A long text is listed cut to its first DisplayTextMaxLength characters.
    EXPECT_EQ(std::string(DisplayTextAt(0).Text), longText.substr(0, DisplayTextMaxLength));
}

} // namespace
