// ASI SETUP with its row editor, and the ZERO ASI SENSOR? confirmation.
#include "drive.h"

#include <cstdio>

namespace {

using namespace drive;

// Twelve entries in screen order. ZERO ASI SENSOR is the only item and is red when the cursor is
// on it. The V-speed texts are the defaults in mph.
std::vector<Line> DefaultAsiEntries(uint8_t cursor) {
    return {Item("ZERO ASI SENSOR", cursor == 0 ? ClrRed : ClrWhite),
            Row("ASI UNIT: ", "mph"),
            Row("ASI FILTER: ", "FAST"),
            Row("Vne SPEED: ", "220mph"),
            Row("Vno SPEED: ", "180mph"),
            Row("Vfe SPEED: ", "50mph"),
            Row("Vs1 SPEED: ", "30mph"),
            Row("Vs0 SPEED: ", "20mph"),
            Row("Vs ALARM: ", "ON"),
            Row("Vne ALARM: ", "ON"),
            Row("CAL: ", "100% 0mph"),
            Row("POSITION: ", "TOP")};
}

// As in ALTITUDE SETUP, the first shown entry is the cursor minus four, or 0 below that: "-" wraps
// to 11 with first shown 7.
TEST(AsiSetup, ScrollsAndWrapsOverTwelveEntries) {
    const struct {
        std::initializer_list<std::string> keys;
        uint8_t cursor;
        uint8_t firstShown;
    } cases[] = {
        {{}, 0, 0},
        {{"+", "+", "+", "+"}, 4, 0},
        {{"+", "+", "+", "+", "+"}, 5, 1},
        {{"-"}, 11, 7},
        {{"-", "+"}, 0, 0},
        {{"-", "-", "-", "-", "-"}, 7, 3},
        {{"-", "-", "-", "-", "-", "-", "-"}, 5, 1},
        {{"-", "-", "-", "-", "-", "-", "-", "-"}, 4, 0},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        // Menu index 2 opens ASI SETUP, the page every test in this file starts from.
        OpenSetup(s, 2);
        Drive(s, c.keys);
        Drive(s, {"frames 1"});
        const std::string what = "cursor " + std::to_string(c.cursor);
        EXPECT_EQ(Instrument.MenuState.Cursor, c.cursor) << what;
        EXPECT_EQ(Instrument.MenuState.TopRow, c.firstShown) << what;
        ExpectListShows(Visible(DefaultAsiEntries(c.cursor), c.firstShown), what);
        ExpectScrollBar(c.cursor, 12, what);
    }
}

// Starting V-speeds, from Vne down to Vs0, in the order of the field table below.
struct VSpeeds {
    uint16_t Vne, Vno, Vfe, Vs1, Vs0;
};

// Each V-speed moves between its neighbours, with 10 below Vs0 and 500 above Vne, and a step past
// either end wraps to the other rather than clamping. For example, Vne falls by 10 from 220 to
// Vno's 180, then wraps to 500. Vfe at X100 goes 50 to 150, then, since 250 would pass Vno's 180,
// it wraps to Vs1's 30.
TEST(AsiSetup, EachVSpeedWrapsInsideItsNeighboursInterval) {
    const struct {
        const char* name;
        uint8_t entry; // 3 Vne .. 7 Vs0
        VSpeeds start;
        int rightKeys;
        std::vector<std::pair<const char*, uint16_t>> clicks;
    } cases[] = {
        {"Vne down to Vno, then 500",
         3,
         {220, 180, 50, 30, 20},
         1,
         {{"-", 210}, {"-", 200}, {"-", 190}, {"-", 180}, {"-", 500}, {"+", 180}}},
        {"Vne up to 500", 3, {490, 180, 50, 30, 20}, 1, {{"+", 500}, {"+", 180}}},
        {"Vs0 down to 10, then Vs1",
         7,
         {220, 180, 50, 30, 20},
         1,
         {{"-", 10}, {"-", 30}, {"+", 10}}},
        {"Vfe with X100", 5, {220, 180, 50, 30, 20}, 2, {{"+", 150}, {"+", 30}, {"-", 180}}},
        {"Vno may equal Vne", 4, {220, 210, 50, 30, 20}, 1, {{"+", 220}, {"+", 50}, {"-", 220}}},
        {"Vfe may equal Vno", 5, {220, 180, 170, 30, 20}, 1, {{"+", 180}, {"+", 30}}},
        {"Vs1 between Vs0 and Vfe",
         6,
         {220, 180, 50, 30, 20},
         1,
         {{"+", 40}, {"+", 50}, {"+", 20}, {"-", 50}}},
        {"Vs1 by 1", 6, {220, 180, 50, 30, 20}, 0, {{"+", 31}, {"-", 30}, {"-", 29}}},
        {"Vne with X100", 3, {220, 180, 50, 30, 20}, 2, {{"+", 320}, {"+", 420}, {"+", 180}}},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        OpenSetup(s, 2);
        // The speeds are set directly after the page opens and before the cursor reaches the entry
        // being edited.
        Instrument.Settings.Vne = c.start.Vne;
        Instrument.Settings.Vno = c.start.Vno;
        Instrument.Settings.Vfe = c.start.Vfe;
        Instrument.Settings.Vs1 = c.start.Vs1;
        Instrument.Settings.Vs0 = c.start.Vs0;
        Repeat(s, "+", c.entry);
        // Starting at X1, one right key gives X10 and two give X100, the cycle that
        // TheRightKeyCyclesThreeSteps checks.
        Repeat(s, "right", c.rightKeys);
        Drive(s, {"knob"});
        uint16_t* const field[] = {&Instrument.Settings.Vne, &Instrument.Settings.Vno,
                                   &Instrument.Settings.Vfe, &Instrument.Settings.Vs1,
                                   &Instrument.Settings.Vs0};
        std::string trail;
        for (const auto& click : c.clicks) {
            Drive(s, {click.first});
            trail += std::string(" ") + click.first;
            // The field table runs Vne to Vs0, so entry 3 is index 0.
            EXPECT_EQ(*field[c.entry - 3], click.second) << c.name << ":" << trail;
            // After every click, the whole ordering from 10 up to 500 must still hold, not just
            // the edited value's bounds.
            EXPECT_TRUE(10 <= Instrument.Settings.Vs0 &&
                        Instrument.Settings.Vs0 <= Instrument.Settings.Vs1 &&
                        Instrument.Settings.Vs1 <= Instrument.Settings.Vfe &&
                        Instrument.Settings.Vfe <= Instrument.Settings.Vno &&
                        Instrument.Settings.Vno <= Instrument.Settings.Vne &&
                        Instrument.Settings.Vne <= 500)
                << c.name << ":" << trail;
        }
    }
}

TEST(AsiSetup, EditsTheOtherEntriesByTheirRules) {
    const struct {
        const char* name;
        uint8_t entry;
        std::initializer_list<std::string> keys;                   // after the knob press on it
        std::vector<std::pair<uint8_t, const char*>> changedTexts; // entry, its new value text
    } cases[] = {
        {"unit kts keeps the V-speeds",
         1,
         {"-"},
         {{1, "kts"}, {3, "220kts"}, {4, "180kts"}, {5, "50kts"}, {6, "30kts"}, {7, "20kts"}}},
        {"unit wraps up", 1, {"+", "+", "+", "+"}, {{1, "km/h"}, {3, "220km/h"}, {4, "180km/h"}}},
        {"filter wraps up", 2, {"+", "+"}, {{2, "NONE"}}},
        {"filter down", 2, {"-"}, {{2, "NONE"}}},
        {"filter down wraps", 2, {"-", "-"}, {{2, "SLOW"}}},
        {"vs alarm", 8, {"-"}, {{8, "OFF"}}},
        {"vne alarm", 9, {"+", "+", "+"}, {{9, "OFF"}}},
        {"cal by 1 even at X100", 10, {"right", "right", "+", "+", "+"}, {{10, "103% 0mph"}}},
        {"position", 11, {"+"}, {{11, "BOTTOM"}}},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        OpenSetup(s, 2);
        // The entry is reached the shorter way: "+" up to entry 6, otherwise 12 - entry presses of
        // "-". For example, entry 8 goes 0, 11, 10, 9, 8.
        Repeat(s, c.entry <= 6 ? "+" : "-", c.entry <= 6 ? c.entry : 12 - c.entry);
        Drive(s, {"knob"});
        // Worked cases: ASI FILTER cycles three texts, FAST, SLOW, NONE, and wraps both ways. The
        // Vne alarm toggles between two, so three "+" leave it OFF. A unit change relabels the
        // V-speeds without changing their numbers.
        Drive(s, c.keys);
        Drive(s, {"knob", "frames 1"});
        std::vector<Line> entries = DefaultAsiEntries(c.entry);
        for (const auto& change : c.changedTexts) entries[change.first].Value = change.second;
        // The list start follows the same rule of cursor minus four.
        ExpectListShows(Visible(entries, c.entry >= 5 ? c.entry - 4 : 0), c.name);
    }
}

TEST(AsiSetup, PositionIsTheOppositeOfTheAltitudeSetupText) {
    HeadlessSession s;
    OpenSetup(s, 2);
    // "-" wraps to POSITION, entry 11, and "+" while editing turns TOP into BOTTOM. That stores
    // AltitudePosition 1, the same setting ALTITUDE SETUP then shows as TOP.
    Drive(s, {"-", "knob", "+", "left"});
    EXPECT_EQ(Instrument.Settings.AltitudePosition, 1);
    Drive(s, {"-", "-", "knob", "frames 1"}); // ALT SETUP
    ExpectListShows({Row("ALTITUDE UNIT: ", "ft"), Row("PRESSURE UNIT:", "mb"),
                     Row("RESOLUTION: ", "1ft"), Row("POSITION: ", "TOP"), Row("CAL: ", "+0 0ft")},
                    "ALT SETUP with the airspeed at the bottom");
}

TEST(AsiSetup, CalStopsAt50And150AndShowsTheCalibratedAirspeed) {
    HeadlessSession s;
    OpenSetup(s, 2);
    // "-" twice goes 0, 11, 10, which is CAL.
    Drive(s, {"-", "-", "knob"});
    // Sixty "+" are far more than the 50 steps from 100 to 150, so this checks that CAL stops at
    // 150 rather than wrapping. The 120 "-" below check the stop at 50 the same way.
    Repeat(s, "+", 60);
    EXPECT_EQ(Instrument.Calibration.AsiCal, 150);
    Repeat(s, "-", 120);
    EXPECT_EQ(Instrument.Calibration.AsiCal, 50);
    // A nonzero airspeed is needed, since the CAL text shows the calibrated speed next to the
    // percentage.
    Drive(s, {"asi 3000", "frames 30"});
    ASSERT_GT(Instrument.AirData.AirspeedMph, 0);
    char cal[32];
    // %% writes a literal percent sign.
    snprintf(cal, sizeof cal, "50%% %umph", unsigned(Instrument.AirData.AirspeedMph));
    // With cursor 10, the list starts at entry 6, so CAL is row 4 of what shows.
    std::vector<Line> shown = Visible(DefaultAsiEntries(10), 6);
    shown[4].Value = cal;
    ExpectListShows(shown, cal);
}

TEST(AsiSetup, AChangeShowsFromTheNextFrame) {
    HeadlessSession s;
    OpenSetup(s, 2);
    // Three "+" reach Vne. One frame is drawn while editing, and then "+" adds 1.
    Drive(s, {"+", "+", "+", "knob", "frames 1", "+"});
    EXPECT_EQ(Instrument.Settings.Vne, 221);
    std::vector<Line> shown = Visible(DefaultAsiEntries(3), 0);
    // The value is 221 at once, but the screen still shows 220mph until one more frame has run.
    ExpectListShows(shown, "the frame that handled the click");
    Drive(s, {"frames 1"});
    shown[3].Value = "221mph";
    ExpectListShows(shown, "the next frame");
}

TEST(AsiSetup, TheRightKeyCyclesThreeStepsShownOnlyOnTheVSpeeds) {
    HeadlessSession s;
    OpenSetup(s, 2);
    // The step cycles 1, 10, 100, and knob presses keep it. In these steps the indicator shows
    // only on the V-speeds, entries 3 to 7, and each cursor move resets the step to 1.
    const struct {
        const char* key;
        uint16_t step;
        const char* shown;
    } steps[] = {
        {"+", 1, ""},          {"+", 1, ""},         {"right", 10, ""}, // ASI FILTER
        {"right", 100, ""},    {"right", 1, ""},     {"right", 10, ""},
        {"+", 1, "X1"},        {"right", 10, "X10"}, {"right", 100, "X100"}, // Vne
        {"knob", 100, "X100"}, {"right", 1, "X1"},   {"right", 10, "X10"},
        {"knob", 10, "X10"},   {"+", 1, "X1"}, // Vno
        {"-", 1, "X1"},        {"-", 1, ""},         {"-", 1, ""},
        {"-", 1, ""},          {"-", 1, ""},         {"-", 1, ""},
        {"-", 1, ""},          {"-", 1, ""},                         // back round to Vs ALARM
        {"-", 1, "X1"},        {"-", 1, "X1"},       {"-", 1, "X1"}, // Vs0, Vs1, Vfe
    };
    for (const auto& st : steps) {
        Drive(s, {st.key, "frames 1"});
        const std::string what =
            std::string(st.key) + " at " + std::to_string(Instrument.MenuState.Cursor);
        EXPECT_EQ(Instrument.MenuState.EditStep, st.step) << what;
        ExpectStepShows(st.shown, what);
    }
}

TEST(ZeroAsi, NoKeepsTheZeroAndYesStoresTheReadingOfThisMoment) {
    for (bool yes : {false, true}) {
        HeadlessSession s;
        OpenSetup(s, 2);
        Drive(s, {"asi 1234", "frames 1"});
        // The reading is taken before the confirmation opens; "yes" must store exactly this value.
        const uint16_t reading = Instrument.AirData.AsiAdc;
        ASSERT_NE(reading, 0);
        // "+" then "-" returns the cursor to 0, ZERO ASI SENSOR, and "knob" opens the
        // confirmation.
        Drive(s, {"+", "-", "knob", "frames 1"});
        ASSERT_EQ(ScreenName(CurrentScreenRoutine()), "ZeroAsiScreen");

        Drive(s, {"knob", "+", "-"}); // discarded
        EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "ZeroAsiScreen");
        // "right" answers yes and "left" answers no. Without "yes", AsiZero stays 0.
        Drive(s, {yes ? "right" : "left", "frames 1"});
        EXPECT_EQ(Instrument.Calibration.AsiZero, yes ? reading : 0) << yes;
        if (yes) {
            // Only "yes" passes through DoneScreen, which "left" leaves.
            EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "DoneScreen");
            Drive(s, {"left", "frames 1"});
        }
        EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "AsiSetupScreen") << yes;
        EXPECT_EQ(Instrument.MenuState.Cursor, 0) << yes;
    }
}

} // namespace
