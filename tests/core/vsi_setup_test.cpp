// VSI SETUP: four entries, no scrolling, no edit step.
#include "drive.h"

namespace {

using namespace drive;

// Builds the four expected rows in list order, display, unit, scale, cal, so a case gives only the
// four shown values.
std::vector<Line> VsiEntries(const char* display, const char* unit, const char* scale,
                             const char* cal) {
    return {Row("VSI DISPLAY: ", display), Row("VSI UNIT: ", unit), Row("SCALE: ", scale),
            Row("VSI CAL: ", cal)};
}

TEST(VsiSetup, EditsEachEntryByItsRule) {
    const struct {
        const char* name;
        std::initializer_list<std::string> keys; // from entry 0, out of edit mode
        std::vector<Line> shown;
    } cases[] = {
        {"power-on", {}, VsiEntries("ON", "ft/min", "1000ft/min", "100%")},
        {"display -", {"knob", "-"}, VsiEntries("OFF", "ft/min", "1000ft/min", "100%")},
        {"display + +", {"knob", "+", "+"}, VsiEntries("ON", "ft/min", "1000ft/min", "100%")},
        {"unit", {"+", "knob", "+"}, VsiEntries("ON", "m/s", "5m/s", "100%")},
        {"scale +", {"-", "-", "knob", "+"}, VsiEntries("ON", "ft/min", "2000ft/min", "100%")},
        {"scale - wraps",
         {"-", "-", "knob", "-"},
         VsiEntries("ON", "ft/min", "4000ft/min", "100%")},
        {"scale + wraps",
         {"-", "-", "knob", "+", "+", "+"},
         VsiEntries("ON", "ft/min", "1000ft/min", "100%")},
        {"scale keeps its index in m/s",
         {"-", "-", "knob", "+", "knob", "-", "knob", "-"},
         VsiEntries("ON", "m/s", "10m/s", "100%")},
        {"cal +", {"-", "knob", "+", "+"}, VsiEntries("ON", "ft/min", "1000ft/min", "102%")},
        {"cal moves by 1 whatever the right key",
         {"-", "right", "knob", "right", "-"},
         VsiEntries("ON", "ft/min", "1000ft/min", "99%")},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        OpenSetup(s, 1);
        Drive(s, c.keys);
        // A case may end in edit mode; a knob press leaves it so the following turns move the
        // cursor instead of changing a value.
        if (Instrument.MenuState.EditMode == 1) Drive(s, {"knob"});
        // Turning "+" at most four times brings the cursor back to entry 0 from wherever the case
        // left it, so every case is drawn with the same selection.
        for (int i = 0; i < 4 && Instrument.MenuState.Cursor != 0; ++i) Drive(s, {"+"});
        Drive(s, {"frames 1"});
        ExpectListShows(c.shown, c.name);
        ExpectScrollBar(0, 4, c.name);
        // Right presses in the cal case leave the step at 1, since this list never uses a step.
        EXPECT_EQ(Instrument.MenuState.EditStep, 1) << c.name << ": this list has no step";
        ExpectStepShows("", c.name);
    }
}

TEST(VsiSetup, CalStopsAt50And150) {
    HeadlessSession s;
    OpenSetup(s, 1);
    Drive(s, {"-", "knob"});
    // From 100, sixty "+" turns would reach 160, but CAL stops at 150 instead of wrapping; the 120
    // "-" turns likewise stop at 50.
    Repeat(s, "+", 60);
    EXPECT_EQ(Instrument.Calibration.VsiCal, 150);
    Repeat(s, "-", 120);
    EXPECT_EQ(Instrument.Calibration.VsiCal, 50);
    Drive(s, {"frames 1"});
    ExpectListShows(VsiEntries("ON", "ft/min", "1000ft/min", "50%"), "at 50");
}

TEST(VsiSetup, TheCursorWrapsOverFourEntriesAndLeavesTheStepAlone) {
    HeadlessSession s;
    OpenSetup(s, 1);
    // The step is set directly to a value other than 1, so a reset caused by a cursor move would
    // show.
    Instrument.MenuState.EditStep = 10; // whatever the step, a cursor move here does not touch it
    const struct {
        const char* turn;
        uint8_t cursor;
    } moves[] = {{"-", 3}, {"+", 0}, {"+", 1}, {"+", 2}, {"+", 3}, {"+", 0}, {"-", 3}, {"-", 2}};
    for (const auto& m : moves) {
        Drive(s, {m.turn, "frames 1"});
        EXPECT_EQ(Instrument.MenuState.Cursor, m.cursor);
        // Four entries fit on one screen, so the top row stays 0 whichever way the cursor wraps.
        EXPECT_EQ(Instrument.MenuState.TopRow, 0);
        ExpectScrollBar(m.cursor, 4, m.turn);
    }
    EXPECT_EQ(Instrument.MenuState.EditStep, 10);
}

TEST(VsiSetup, AnEditedValueStaysWhenTheListIsLeftWhileEditing) {
    HeadlessSession s;
    OpenSetup(s, 1);
    // "-" selects CAL, the knob starts editing, two "+" turns take it from 100 to 102, and "left"
    // leaves the list without another knob press.
    Drive(s, {"-", "knob", "+", "+", "left"});
    // Leaving the list returns to the main menu with its cursor on entry 1, the list that was
    // opened.
    ExpectOn(MainMenuScreen, 1, "left while editing VSI CAL");
    EXPECT_EQ(Instrument.Calibration.VsiCal, 102);
    EXPECT_EQ(Instrument.MenuState.EditMode, 0);
}

} // namespace
