// ALTITUDE SETUP, the encoder-test warning and the test altitude page, through the bezel.
#include "drive.h"

namespace {

using namespace drive;

// The entries at power-on, in order, with the cursor's colour for TEST ALT ENCODER.
std::vector<Line> DefaultAltEntries(bool serialOn, uint8_t cursor) {
    // The order must match the screen's, because callers pick entries by index: index 5 is SERIAL
    // OUT, which the serialOn branch rewrites.
    std::vector<Line> entries = {
        Row("ALTITUDE UNIT: ", "ft"), Row("PRESSURE UNIT:", "mb"), Row("RESOLUTION: ", "1ft"),
        Row("POSITION: ", "BOTTOM"),  Row("CAL: ", "+0 0ft"),      Row("SERIAL OUT: ", "OFF"),
    };
    // With SERIAL OUT on, the list grows from six entries to eight, the counts the scroll bar
    // checks below expect.
    if (serialOn) {
        entries[5].Value = "ON";
        entries.push_back(Row("PROT: ", "GARMIN AT"));
        // Of these entries, only TEST ALT ENCODER is an item whose colour follows the cursor. It
        // is red only when the cursor is on it, at index 7.
        entries.push_back(Item("TEST ALT ENCODER", cursor == 7 ? ClrRed : ClrWhite));
    }
    return entries;
}

// Opens ALTITUDE SETUP; with serialOn, turns SERIAL OUT on through the list and returns the
// cursor to the first entry.
void OpenAltSetup(HeadlessSession& s, bool serialOn) {
    OpenSetup(s, 0);
    // Trace: "-" wraps the cursor from 0 to 5 over six entries, "knob" edits SERIAL OUT, "+" turns
    // it on, and "knob" leaves edit mode. Then three "+" go 5, 6, 7 and wrap to 0 over the now
    // eight entries.
    if (serialOn) Drive(s, {"-", "knob", "+", "knob", "+", "+", "+", "frames 1"});
    // These asserts stop the case if the sequence no longer lands on entry 0 with the expected
    // setting, since every later key count assumes that start.
    ASSERT_EQ(Instrument.Settings.SerialOut, serialOn ? 1 : 0);
    ASSERT_EQ(Instrument.MenuState.Cursor, 0);
}

TEST(AltSetup, ScrollsAndWrapsOverSixOrEightEntries) {
    // In every case the first shown entry is the cursor minus four, or 0 below that. For example,
    // serial on with "-" gives cursor 7 and first shown 3, and then "-" again gives 6 and 2.
    const struct {
        bool serialOn;
        std::initializer_list<std::string> keys;
        uint8_t cursor;
        uint8_t firstShown;
    } cases[] = {
        {false, {}, 0, 0},
        {false, {"-"}, 5, 1},
        {false, {"-", "+"}, 0, 0},
        {false, {"+", "+", "+", "+"}, 4, 0},
        {false, {"+", "+", "+", "+", "+"}, 5, 1},
        {true, {"-"}, 7, 3},
        {true, {"-", "-"}, 6, 2},
        {true, {"-", "+"}, 0, 0},
        {true, {"-", "-", "-", "-"}, 4, 0},
        {true, {"+", "+", "+", "+", "+", "+"}, 6, 2},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        OpenAltSetup(s, c.serialOn);
        Drive(s, c.keys);
        // One frame runs after the keys so that the list is drawn with their effect before it is
        // compared.
        Drive(s, {"frames 1"});
        const std::string what = std::string(c.serialOn ? "serial on" : "serial off") +
                                 ", cursor " + std::to_string(c.cursor);
        EXPECT_EQ(Instrument.MenuState.Cursor, c.cursor) << what;
        EXPECT_EQ(Instrument.MenuState.TopRow, c.firstShown) << what;
        ExpectListShows(Visible(DefaultAltEntries(c.serialOn, c.cursor), c.firstShown), what);
        // The scroll bar is checked against the entry count, 8 with serial on and 6 with it off.
        ExpectScrollBar(c.cursor, c.serialOn ? 8 : 6, what);
    }
}

TEST(AltSetup, SerialOutOffWhileEditingRemovesProtAndTestAtOnce) {
    HeadlessSession s;
    OpenAltSetup(s, true);
    // Over eight entries, three steps back from 0 go 7, 6, 5, which is SERIAL OUT.
    Drive(s, {"-", "-", "-", "knob", "frames 1"}); // editing SERIAL OUT, entries 1 to 5 shown
    ExpectScrollBar(5, 8, "serial on");
    // Turning while editing toggles SERIAL OUT off. The list drops to six entries at once and the
    // cursor stays on 5.
    Drive(s, {"+", "frames 1"});
    EXPECT_EQ(Instrument.Settings.SerialOut, 0);
    ExpectScrollBar(5, 6, "serial off");
    ExpectListShows(Visible(DefaultAltEntries(false, 5), 1), "serial off");
    // Leaving edit mode and stepping on wraps 5 to 0, which only happens if the list is six long
    // again.
    Drive(s, {"knob", "+"});
    EXPECT_EQ(Instrument.MenuState.Cursor, 0) << "entry 5 is the last again";
    // And on again: PROT and TEST ALT ENCODER are back under SERIAL OUT.
    Drive(s, {"-", "knob", "-", "knob", "+", "+", "frames 1"});
    // Trace of the keys above: "-" goes 0 to 5, "knob" edits, "-" toggles SERIAL OUT on, "knob"
    // leaves, and two "+" go 6 and 7. With cursor 7, the first shown entry is 3.
    EXPECT_EQ(Instrument.MenuState.Cursor, 7);
    ExpectListShows(Visible(DefaultAltEntries(true, 7), 3), "serial on again");
}

struct EditCase {
    const char* name;
    std::initializer_list<std::string> keys; // from entry 0, out of edit mode
    std::vector<Line> shown;                 // the list afterwards (first five entries)
};

// Only the first five entries are compared, the ones on screen once the cursor is back on entry 0.
TEST(AltSetup, EditsEachEntryByItsRule) {
    auto entries = [](const char* unit, const char* pressure, const char* resolution,
                      const char* position, const char* cal) {
        return std::vector<Line>{Row("ALTITUDE UNIT: ", unit), Row("PRESSURE UNIT:", pressure),
                                 Row("RESOLUTION: ", resolution), Row("POSITION: ", position),
                                 Row("CAL: ", cal)};
    };
    // Worked cases: RESOLUTION wraps both ways over five values, since "-" from 1ft gives 100ft
    // and five "+" return to 1ft. Its index survives a unit change: 25ft becomes 25m. CAL is entry
    // 4, reached from 0 by "-" twice (0, 5, 4).
    const EditCase cases[] = {
        {"unit +", {"knob", "+"}, entries("m", "mb", "1m", "BOTTOM", "+0 0ft")},
        {"unit - -", {"knob", "-", "-"}, entries("ft", "mb", "1ft", "BOTTOM", "+0 0ft")},
        {"pressure -", {"+", "knob", "-"}, entries("ft", "\"Hg", "1ft", "BOTTOM", "+0 0ft")},
        {"resolution +",
         {"+", "+", "knob", "+", "+"},
         entries("ft", "mb", "25ft", "BOTTOM", "+0 0ft")},
        {"resolution - wraps",
         {"+", "+", "knob", "-"},
         entries("ft", "mb", "100ft", "BOTTOM", "+0 0ft")},
        {"resolution + wraps",
         {"+", "+", "knob", "+", "+", "+", "+", "+"},
         entries("ft", "mb", "1ft", "BOTTOM", "+0 0ft")},
        {"resolution keeps its index in metres",
         {"+", "+", "knob", "+", "+", "knob", "-", "-", "knob", "+"},
         entries("m", "mb", "25m", "BOTTOM", "+0 0ft")},
        {"position", {"+", "+", "+", "knob", "-"}, entries("ft", "mb", "1ft", "TOP", "+0 0ft")},
        {"cal +3",
         {"-", "-", "knob", "+", "+", "+"},
         entries("ft", "mb", "1ft", "BOTTOM", "+3 0ft")},
        {"cal -1", {"-", "-", "knob", "-"}, entries("ft", "mb", "1ft", "BOTTOM", "-1 0ft")},
    };
    for (const EditCase& c : cases) {
        HeadlessSession s;
        OpenAltSetup(s, false);
        Drive(s, c.keys);
        Drive(s, {"knob", "frames 1"}); // out of edit mode again
        // Back to entry 0, so that the first five entries show.
        for (int i = 0; i < 8 && Instrument.MenuState.Cursor != 0; ++i) Drive(s, {"+"});
        Drive(s, {"frames 1"});
        ExpectListShows(c.shown, c.name);
    }
}

TEST(AltSetup, CalIsRefusedBeyond125InEitherDirection) {
    const struct {
        const char* turn;
        int value;
    } sides[] = {{"+", 125}, {"-", -125}};
    for (const auto& side : sides) {
        HeadlessSession s;
        OpenAltSetup(s, false);
        Drive(s, {"-", "-", "right", "knob"}); // CAL, X10, editing
        // Twelve X10 steps reach 120 or -120, which is what side.value / 125 * 120 gives for
        // either side.
        Repeat(s, side.turn, 12);
        EXPECT_EQ(Instrument.Calibration.AltitudeCal, side.value / 125 * 120) << side.turn;
        // A thirteenth X10 step would pass 125. It is refused outright, leaving 120 rather than
        // clamping to 125.
        Drive(s, {side.turn});
        EXPECT_EQ(Instrument.Calibration.AltitudeCal, side.value / 125 * 120)
            << side.turn << " refused at X10";
        Drive(s, {"right"}); // X1, still editing
        // At X1, five more steps reach exactly 125 or -125, and a sixth is refused.
        Repeat(s, side.turn, 5);
        EXPECT_EQ(Instrument.Calibration.AltitudeCal, side.value) << side.turn;
        Drive(s, {side.turn});
        EXPECT_EQ(Instrument.Calibration.AltitudeCal, side.value) << side.turn << " refused at X1";
        Drive(s, {"frames 1"});
        std::vector<Line> entries = DefaultAltEntries(false, 4);
        // Entry 4 is CAL, so only its text differs from the defaults.
        entries[4].Value = side.value > 0 ? "+125 0ft" : "-125 0ft";
        ExpectListShows(Visible(entries, 0), entries[4].Value);
    }
}

TEST(AltSetup, ProtocolWrapsBothWays) {
    HeadlessSession s;
    OpenAltSetup(s, true);
    // Over eight entries, "-" twice goes 0, 7, 6, which is PROT, and "knob" edits it.
    Drive(s, {"-", "-", "knob"});
    // Six protocols, 0 to 5: "+" from 5 wraps to 0, and "-" from 0 wraps to 5.
    const uint8_t up[] = {1, 2, 3, 4, 5, 0};
    for (uint8_t expected : up) {
        Drive(s, {"+"});
        EXPECT_EQ(Instrument.Settings.SerialProtocol, expected);
    }
    Drive(s, {"-"});
    EXPECT_EQ(Instrument.Settings.SerialProtocol, 5);
    Drive(s, {"frames 1"});
    std::vector<Line> entries = DefaultAltEntries(true, 6);
    // Protocol 5 shows as MICROAIR. With cursor 6, the list starts at entry 2.
    entries[6].Value = "MICROAIR";
    ExpectListShows(Visible(entries, 2), "MICROAIR");
}

TEST(AltSetup, TheRightKeyTogglesX1AndX10AndACursorMoveResetsIt) {
    HeadlessSession s;
    OpenAltSetup(s, false);
    const struct {
        const char* key;
        uint16_t step;
        const char* shown; // step indicator after the key
    } steps[] = {
        {"right", 10, ""}, // on ALTITUDE UNIT: the step changes but shows nowhere
        {"-", 1, ""},      // cursor move: back to 1 (entry 5)
        {"-", 1, "X1"},    // CAL
        {"right", 10, "X10"}, {"right", 1, "X1"},
        {"right", 10, "X10"}, {"knob", 10, "X10"}, // editing keeps the step
        {"right", 1, "X1"},                        // and the right key still acts while editing
        {"right", 10, "X10"}, {"+", 10, "X10"},    // a click while editing keeps it
        {"knob", 10, "X10"},  {"+", 1, ""},        // a cursor move resets it
        {"-", 1, "X1"},
    };
    // In these steps the indicator shows only with the cursor on CAL, entry 4. Each cursor move
    // returns the step to 1.
    for (const auto& st : steps) {
        Drive(s, {st.key, "frames 1"});
        EXPECT_EQ(Instrument.MenuState.EditStep, st.step)
            << st.key << " at cursor " << int(Instrument.MenuState.Cursor);
        ExpectStepShows(st.shown,
                        std::string(st.key) + " at " + std::to_string(Instrument.MenuState.Cursor));
    }
    // Only one "+" changes CAL, the one at X10 while editing, taking it from 0 to 10.
    EXPECT_EQ(Instrument.Calibration.AltitudeCal, 10);
}

TEST(EncoderTest, StepsThroughTheTenTestAltitudesWithWrap) {
    HeadlessSession s;
    OpenAltSetup(s, true);
    // "-" wraps the cursor from 0 to 7, TEST ALT ENCODER. Two knob presses lead from there to the
    // test altitude page.
    Drive(s, {"-", "knob", "knob"});
    ASSERT_EQ(ScreenName(CurrentScreenRoutine()), "TestAltitudeScreen");
    EXPECT_EQ(Instrument.TestAltitude, -1000);
    // Ten values: "+" from 30800 wraps back to -1000, and "-" from -1000 wraps to 30800.
    const int32_t up[] = {-900, -700, -400, -200, 800, 2800, 6800, 14800, 30800, -1000};
    for (int32_t expected : up) {
        Drive(s, {"+"});
        EXPECT_EQ(Instrument.TestAltitude, expected);
    }
    Drive(s, {"-"});
    EXPECT_EQ(Instrument.TestAltitude, 30800);
    Drive(s, {"-"});
    EXPECT_EQ(Instrument.TestAltitude, 14800);
    Drive(s, {"right", "knob"});
    EXPECT_EQ(Instrument.TestAltitude, 14800) << "only the knob turns change the altitude";
    EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "TestAltitudeScreen");

    // A value outside the sequence stays where it is.
    Instrument.TestAltitude = 1234;
    // Neither turn moves a value that is not one of the ten.
    Drive(s, {"+", "-"});
    EXPECT_EQ(Instrument.TestAltitude, 1234);

    // Every new test starts again at -1000.
    Drive(s, {"left", "knob", "knob"});
    // Leaving and reopening the page resets the altitude, whatever it was left at.
    EXPECT_EQ(Instrument.TestAltitude, -1000);
}

// The test altitude is a number of feet whatever the altitude unit: the page does not change.
TEST(EncoderTest, TheUnitStaysFeetInMetres) {
    HeadlessSession s;
    OpenAltSetup(s, true);
    // The final "-" wraps -1000 to 30800, the widest value to draw.
    Drive(s, {"-", "knob", "knob", "-", "frames 1"});
    ASSERT_EQ(Instrument.TestAltitude, 30800);
    const Box page = {0, 0, ScreenWidth - 1, ScreenHeight - 1};
    const std::vector<uint8_t> inFeet = Pixels(page);
    // The unit is switched directly in the settings, and the whole page must then draw the same
    // pixels as in feet.
    Instrument.Settings.AltitudeUnit = 1;
    Drive(s, {"frames 1"});
    EXPECT_TRUE(Pixels(page) == inFeet);
}

} // namespace
