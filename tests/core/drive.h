// The one way the core tests drive the instrument and read back what it shows: script lines
// through the headless driver, power-on with nothing left over from an earlier test, the ways
// into the menus, the current screen's name, and the pixels of lists, titles and texts.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "frontends/headless/driver.h"

namespace drive {

// --- Driving -----------------------------------------------------------------------------------

// Script lines, as a script would give them ("on", "knob", "asi 1234", "frames 3", "ticks 5").
void Drive(HeadlessSession& s, std::initializer_list<std::string> lines);
void Repeat(HeadlessSession& s, const std::string& line, int times);

// "on" with every sensor at rest; what power-on does not own and an earlier test may have left
// (the home page, the air data) is cleared as well.
void PowerOn(HeadlessSession& s);

// Power-on, then straight onto a screen with the given entry selected, as the screen that opens
// it would leave it.
void StartOn(HeadlessSession& s, ScreenHandler screen, uint8_t cursor);

// Power-on, then the knob on the flight display. MenuState is left dirty first, as an earlier
// visit to the menus would leave it, so the way in must clean it.
void OpenMainMenu(HeadlessSession& s);

// A main-menu entry, then the knob: its list opens on its first entry, out of edit mode.
void OpenSetup(HeadlessSession& s, int mainMenuEntry);

// --- Where it is -------------------------------------------------------------------------------

// A screen's name as written in the code, to compare and to print.
std::string ScreenName(ScreenHandler screen);

// The current screen is this one, with this entry selected.
void ExpectOn(ScreenHandler screen, uint8_t cursor, const std::string& what);

// --- What it shows -----------------------------------------------------------------------------

struct Box {
    int X0, Y0, X1, Y1;
};

std::vector<uint8_t> Pixels(const Box& b);
bool Lit(const Box& b);

// What draw() puts into the box on an empty frame; the frame the screen drew, and the text
// extent it left, are kept as they were.
std::vector<uint8_t> DrawnBy(const Box& b, const std::function<void()>& draw);

// One visible line of a list: a value entry (label and value) or, with no value, an entry that
// opens a screen or only informs, drawn in the given colour.
struct Line {
    const char* Label;
    const char* Value;
    ColorIndex ItemColour;
};
inline Line Row(const char* label, const char* value) {
    return {label, value, ClrWhite};
}
inline Line Item(const char* text, ColorIndex colour = ClrWhite) {
    return {text, nullptr, colour};
}

// The first five of the entries from the given one on: the lines a list shows.
std::vector<Line> Visible(const std::vector<Line>& entries, size_t first);

// The list area shows exactly these lines, top to bottom, and nothing else, under the current
// MenuState (which colours the selected line).
void ExpectListShows(const std::vector<Line>& lines, const std::string& what);
// The header shows these two titles.
void ExpectTitles(const char* title1, const char* title2, const std::string& what);
// The footer's right cell shows this step ("" for none).
void ExpectStepShows(const char* text, const std::string& what);
void ExpectScrollBar(uint16_t position, uint16_t count, const std::string& what);

// A text drawn alone lights only pixels that the frame shows in the same colour: for the texts
// of pages that are not lists.
::testing::AssertionResult Shows(int x, int y, const char* text, FontId font, TextAlign align,
                                 ColorIndex colour);

} // namespace drive
