/*
 * Test helpers that push script lines through a headless session, put the shared global Instrument
 * into a known state, and compare framebuffer regions against reference drawings. All driving goes
 * through Drive, which reports each rejected line as a non-fatal test failure. PowerOn, StartOn,
 * OpenMainMenu and OpenSetup build on one another in that order. Pixel checks read
 * Instrument.FrameBuffer row by row. DrawnBy renders a reference on a cleared frame, copies out a
 * box, then restores the frame and the text extent, so the screen under test is left exactly as it
 * drew itself.
 */
#include "drive.h"

#include <cstring>

namespace drive {

// Lines run in order. A rejected line adds a non-fatal failure naming the line and the driver's
// message, and the later lines still run.
void Drive(HeadlessSession& s, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) {
        std::string err;
        if (!HeadlessCommand(s, line, err)) ADD_FAILURE() << line << ": " << err;
    }
}

void Repeat(HeadlessSession& s, const std::string& line, int times) {
    // Zero or a negative count sends nothing.
    for (int i = 0; i < times; ++i) Drive(s, {line});
}

void PowerOn(HeadlessSession& s) {
    // FreshInstrument runs before "on" so that no state an earlier test left in the global
    // Instrument survives; the three zero readings then put every sensor at rest.
    FreshInstrument();
    Drive(s, {"on", "asi 0", "alt 0", "vsi 0"});
}

void StartOn(HeadlessSession& s, ScreenHandler screen, uint8_t cursor) {
    PowerOn(s);
    SetCurrentScreen(screen);
    ResetMenuState(cursor);
}

void OpenMainMenu(HeadlessSession& s) {
    PowerOn(s);
    // No fresh menu would hold these values. The knob press is followed by one frame before the
    // current screen is read.
    Instrument.MenuState.Cursor = 3;
    Instrument.MenuState.TopRow = 2;
    Instrument.MenuState.EditMode = 1;
    Instrument.MenuState.EditStep = 100;
    Drive(s, {"knob", "frames 1"});
    EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "MainMenuScreen");
}

void OpenSetup(HeadlessSession& s, int mainMenuEntry) {
    OpenMainMenu(s);
    // With mainMenuEntry 0 no "+" is sent, so the knob opens the entry the main menu opens on.
    Repeat(s, "+", mainMenuEntry);
    Drive(s, {"knob", "frames 1"});
}

std::string ScreenName(ScreenHandler screen) {
    return ScreenRoutineName(screen);
}

void ExpectOn(ScreenHandler screen, uint8_t cursor, const std::string& what) {
    EXPECT_EQ(ScreenName(CurrentScreenRoutine()), ScreenName(screen)) << what;
    EXPECT_EQ(Instrument.MenuState.Cursor, cursor) << what;
}

std::vector<uint8_t> Pixels(const Box& b) {
    std::vector<uint8_t> out;
    // Both bounds are inclusive and the walk is row by row, top row first. ListArea {0,26,152,101}
    // yields 153 × 76 = 11628 bytes. The caller must keep the box inside the screen.
    for (int y = b.Y0; y <= b.Y1; ++y)
        for (int x = b.X0; x <= b.X1; ++x)
            out.push_back(Instrument.FrameBuffer[x + y * ScreenWidth]);
    return out;
}

bool Lit(const Box& b) {
    // An empty box, or one that is all ClrBlack, gives false.
    for (uint8_t p : Pixels(b))
        if (p != ClrBlack) return true;
    return false;
}

std::vector<uint8_t> DrawnBy(const Box& b, const std::function<void()>& draw) {
    // The whole frame is copied on the stack and put back afterwards, together with
    // TextStartX/TextEndX. The reference drawing therefore leaves nothing behind for the checks
    // that follow.
    uint8_t saved[ScreenWidth * ScreenHeight];
    memcpy(saved, Instrument.FrameBuffer, sizeof saved);
    const int16_t start = Instrument.TextStartX, end = Instrument.TextEndX;
    ClearFrame();
    draw();
    std::vector<uint8_t> out = Pixels(b);
    memcpy(Instrument.FrameBuffer, saved, sizeof saved);
    Instrument.TextStartX = start;
    Instrument.TextEndX = end;
    return out;
}

std::vector<Line> Visible(const std::vector<Line>& entries, size_t first) {
    std::vector<Line> out;
    // This takes at most five lines starting at index first; a first at or past the end gives an
    // empty list.
    for (size_t i = first; i < entries.size() && i < first + 5; ++i) out.push_back(entries[i]);
    return out;
}

namespace {

// The list area left of the scroll bar, from the header rule to the footer rule.
constexpr Box ListArea = {0, 26, 152, 101};
// The header above its rule.
constexpr Box HeaderArea = {0, 0, 159, 24};
// The footer's right cell, where the step indicator shows.
constexpr Box StepCell = {107, 103, 159, 119};
constexpr Box ScrollBarArea = {153, 26, 159, 101};

} // namespace

void ExpectListShows(const std::vector<Line>& lines, const std::string& what) {
    // Each line is drawn at its own row index i: a value row when Value is set, otherwise a plain
    // item in its colour. MenuState is left as the screen set it, so the selected row gets the
    // same colour in the reference.
    const std::vector<uint8_t> expected = DrawnBy(ListArea, [&] {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (l.Value)
                DrawMenuRow(int8_t(i), l.Label, l.Value);
            else
                DrawMenuItem(int8_t(i), l.Label, l.ItemColour);
        }
    });
    EXPECT_TRUE(Pixels(ListArea) == expected) << what;
    // This stops a match of two blank areas from passing: when lines are listed the area must show
    // something, and with none it must be all black.
    EXPECT_EQ(Lit(ListArea), !lines.empty()) << what;
}

void ExpectTitles(const char* title1, const char* title2, const std::string& what) {
    const std::vector<uint8_t> expected = DrawnBy(HeaderArea, [&] { DrawHeader(title1, title2); });
    EXPECT_TRUE(Pixels(HeaderArea) == expected) << what << ": '" << title1 << "' '" << title2;
}

void ExpectStepShows(const char* text, const std::string& what) {
    const std::vector<uint8_t> expected = DrawnBy(StepCell, [&] {
        // An empty text draws nothing, so the cell is expected to be all black.
        if (*text) DrawText(134, 104, text, 8, AlignCentre, ClrWhite);
    });
    EXPECT_TRUE(Pixels(StepCell) == expected) << what << ": expected '" << text << "'";
}

void ExpectScrollBar(uint16_t position, uint16_t count, const std::string& what) {
    const std::vector<uint8_t> expected =
        DrawnBy(ScrollBarArea, [&] { DrawMenuScrollBar(position, count); });
    EXPECT_TRUE(Pixels(ScrollBarArea) == expected) << what << ": " << position << " of " << count;
}

::testing::AssertionResult Shows(int x, int y, const char* text, FontId font, TextAlign align,
                                 ColorIndex colour) {
    // The text is drawn alone on a black frame. Each non-black pixel it lights must have the same
    // colour in the screen's frame. Pixels it leaves black are not compared, so other drawing
    // nearby does not matter.
    const Box screen = {0, 0, ScreenWidth - 1, ScreenHeight - 1};
    const std::vector<uint8_t> frame = Pixels(screen);
    const std::vector<uint8_t> alone =
        DrawnBy(screen, [&] { DrawText(uint16_t(x), uint16_t(y), text, font, align, colour); });
    int lit = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        if (alone[i] == ClrBlack) continue;
        ++lit;
        if (frame[i] != alone[i])
            return ::testing::AssertionFailure()
                   << "'" << text << "' differs at (" << i % ScreenWidth << ", " << i / ScreenWidth
                   << "): colour " << int(frame[i]) << " instead of " << int(alone[i]);
    }
    // A text that lights no pixel would pass without checking anything, so it counts as a failure.
    if (lit == 0) return ::testing::AssertionFailure() << "'" << text << "' draws nothing";
    return ::testing::AssertionSuccess();
}

} // namespace drive
