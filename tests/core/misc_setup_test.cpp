// MISC SETUP and its pages, ADC VALUES and the DONE message, driven through the bezel.
#include "drive.h"

namespace {

using namespace drive;

// Entries are in list order, so an entry's index equals the cursor value that selects it.
const char* const MiscEntries[4] = {"BACKLIGHT", "SECURITY SETUP", "INFORMATION",
                                    "DEFAULT SETTINGS"};

TEST(MiscSetup, ListsItsPagesAndTheKnobWrapsOverThem) {
    HeadlessSession s;
    StartOn(s, MiscSetupScreen, 0);
    const struct {
        const char* turn;
        uint8_t cursor;
    } turns[] = {{"-", 3}, {"+", 0}, {"+", 1}, {"+", 2}, {"+", 3}, {"+", 0}};
    for (const auto& t : turns) {
        Drive(s, {t.turn, "frames 1"});
        const std::string what = std::string(t.turn) + " to " + std::to_string(t.cursor);
        EXPECT_EQ(Instrument.MenuState.Cursor, t.cursor) << what;
        EXPECT_EQ(Instrument.MenuState.TopRow, 0) << what;
        std::vector<Line> lines;
        for (int entry = 0; entry < 4; ++entry)
            lines.push_back(Item(MiscEntries[entry], entry == t.cursor ? ClrRed : ClrWhite));
        ExpectListShows(lines, what);
        ExpectScrollBar(t.cursor, 4, what);
        ExpectTitles("MISC", "SETUP", what);
    }
}

// Columns of the level bar's middle row that are red, inside its white frame.
int RedColumnsOfLevelBar() {
    // Scans row 91 from x 11 to 149, which is 139 columns, and counts the red ones. Every column
    // must be red or black, and the frame must be white at x 10 and x 150 on that row and at rows
    // 85 and 97 in column 80.
    int red = 0;
    for (int x = 11; x <= 149; ++x) {
        const ColorIndex c = Instrument.FrameBuffer[x + 91 * ScreenWidth];
        if (c == ClrRed) ++red;
        EXPECT_TRUE(c == ClrRed || c == ClrBlack) << "x " << x;
    }
    EXPECT_EQ(Instrument.FrameBuffer[10 + 91 * ScreenWidth], ClrWhite);
    EXPECT_EQ(Instrument.FrameBuffer[150 + 91 * ScreenWidth], ClrWhite);
    EXPECT_EQ(Instrument.FrameBuffer[80 + 85 * ScreenWidth], ClrWhite);
    EXPECT_EQ(Instrument.FrameBuffer[80 + 97 * ScreenWidth], ClrWhite);
    return red;
}

TEST(Backlight, ManualKnobSetsTheLevelBetween10And100) {
    HeadlessSession s;
    StartOn(s, BacklightScreen, 0);
    Drive(s, {"frames 1"});
    EXPECT_EQ(RedColumnsOfLevelBar(), 139); // 100 %: the whole inside of the frame

    // A turn at 100 leaves the level at its ceiling. On MANUAL the knob adjusts the level without
    // a press, so EditMode stays 0.
    Drive(s, {"+"});
    EXPECT_EQ(Instrument.Settings.BacklightLevel, 100);
    EXPECT_EQ(Instrument.MenuState.EditStep, 100);
    EXPECT_EQ(Instrument.MenuState.EditMode, 0);

    // Each "-" lowers the level by 10: 100 becomes 90, and nine more steps reach the floor of 10,
    // where the bar shows 13 red columns.
    Drive(s, {"-"});
    EXPECT_EQ(Instrument.Settings.BacklightLevel, 90);
    for (int i = 0; i < 9; ++i) Drive(s, {"-"});
    EXPECT_EQ(Instrument.Settings.BacklightLevel, 10);
    Drive(s, {"frames 1"});
    EXPECT_EQ(RedColumnsOfLevelBar(), 13);

    // One step up from the floor gives 20, and the mode is still MANUAL (0).
    Drive(s, {"+", "frames 1"});
    EXPECT_EQ(Instrument.Settings.BacklightLevel, 20);
    EXPECT_EQ(RedColumnsOfLevelBar(), 27); // 9 + 14 * 20 / 10 = 37
    EXPECT_EQ(Instrument.Settings.BacklightMode, 0);
}

TEST(Backlight, PressAndTurnSwitchesToAutoWithItsThreeEntries) {
    HeadlessSession s;
    StartOn(s, BacklightScreen, 0);
    // Pressing the knob starts editing, and the turn then changes the mode from MANUAL (0) to AUTO
    // (1). The second press ends editing.
    Drive(s, {"knob", "+"});
    EXPECT_EQ(Instrument.Settings.BacklightMode, 1);
    EXPECT_EQ(Instrument.Settings.BacklightLevel, 100); // the turn switched the mode, not the level
    Drive(s, {"knob", "frames 1"});
    EXPECT_EQ(Instrument.MenuState.EditMode, 0);
    for (int y = 85; y <= 97; ++y) // no level bar in AUTO
        EXPECT_EQ(Instrument.FrameBuffer[100 + y * ScreenWidth], ClrBlack) << "row " << y;

    // AUTO has four entries, cursor 0 to 3: "-" from 0 wraps to 3, and "+" from 3 wraps to 0.
    Drive(s, {"-"});
    EXPECT_EQ(Instrument.MenuState.Cursor, 3);
    Drive(s, {"+"});
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);
    Drive(s, {"+", "+", "+"});
    EXPECT_EQ(Instrument.MenuState.Cursor, 3);

    // Back on MANUAL the knob is the level again.
    Drive(s, {"+", "knob", "-", "knob", "-"});
    // From cursor 3, "+" wraps to BACKLIGHT. The knob starts editing, "-" takes the mode from 1
    // back to 0, and the knob ends editing. The last "-" then lowers the level from 100 to 90.
    EXPECT_EQ(Instrument.Settings.BacklightMode, 0);
    EXPECT_EQ(Instrument.Settings.BacklightLevel, 90);
}

TEST(Backlight, AutoShowsTheLightReadingItsEntriesAndTheStepOnThreshold) {
    HeadlessSession s;
    StartOn(s, BacklightScreen, 0);
    // The light reading is set before any frame is drawn, so the header shows it as "ADC: 1234".
    Instrument.AirData.LightAdc = 1234;
    Drive(s, {"knob", "+", "frames 1"}); // editing the mode: only the value red
    ExpectTitles("BACKLIGHT", "ADC: 1234", "AUTO");
    const std::vector<Line> entries = {Row("BACKLIGHT: ", "AUTO"), Row("THRESHOLD: ", "300"),
                                       Row("DIM: ", "10%"), Row("BRIGHT: ", "100%")};
    ExpectListShows(entries, "editing the mode");
    // While the mode is being edited, no step label is drawn.
    ExpectStepShows("", "on the mode");

    // The knob ends mode editing and "+" moves the cursor to THRESHOLD, which shows X100. The
    // right key switches that label to X1000, and moving on to DIM clears it.
    Drive(s, {"knob", "+", "frames 1"});
    ExpectListShows(entries, "THRESHOLD selected");
    ExpectStepShows("X100", "THRESHOLD");
    Drive(s, {"right", "frames 1"});
    ExpectStepShows("X1000", "THRESHOLD");
    Drive(s, {"+", "frames 1"});
    ExpectStepShows("", "DIM");
}

// AUTO with the cursor on THRESHOLD, editing.
void StartEditingThreshold(HeadlessSession& s, uint16_t threshold) {
    // Sets AUTO directly in the settings. "+" then moves the cursor from 0 to THRESHOLD, and the
    // knob starts editing. The asserts guarantee that every caller begins in editing with step
    // 100.
    StartOn(s, BacklightScreen, 0);
    Instrument.Settings.BacklightMode = 1;
    Instrument.Settings.BacklightThreshold = threshold;
    Drive(s, {"+", "knob"});
    ASSERT_EQ(Instrument.MenuState.Cursor, 1);
    ASSERT_EQ(Instrument.MenuState.EditMode, 1);
    ASSERT_EQ(Instrument.MenuState.EditStep, 100);
}

TEST(Backlight, ThresholdWrapsRoundItsRangeInStepsOf100Or1000) {
    // The threshold runs from 100 to 4000 and wraps at both ends. For example, 300 with step 1000
    // gives 1300, 2300, 3300, then 4300 is past 4000 and wraps to 100. Likewise 2100 down gives
    // 1100, 100, then wraps to 4000 and continues to 3000.
    const struct {
        uint16_t start;
        bool x1000;
        const char* key;
        uint16_t expected[4];
    } cases[] = {
        {300, false, "-", {200, 100, 4000, 3900}},
        {3800, false, "+", {3900, 4000, 100, 200}},
        {300, true, "+", {1300, 2300, 3300, 100}},
        {2100, true, "-", {1100, 100, 4000, 3000}},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        StartEditingThreshold(s, c.start);
        if (c.x1000) Drive(s, {"right"});
        EXPECT_EQ(Instrument.MenuState.EditStep, c.x1000 ? 1000 : 100);
        for (uint16_t expected : c.expected) {
            Drive(s, {c.key});
            EXPECT_EQ(Instrument.Settings.BacklightThreshold, expected) << c.start << " " << c.key;
        }
    }
}

TEST(Backlight, RightKeySwitchesTheStepOnlyOnThreshold) {
    HeadlessSession s;
    StartEditingThreshold(s, 300);
    Drive(s, {"right"});
    EXPECT_EQ(Instrument.MenuState.EditStep, 1000);
    Drive(s, {"right"});
    EXPECT_EQ(Instrument.MenuState.EditStep, 100);
    Drive(s, {"right", "knob", "+"}); // a turn outside editing goes back to 100
    EXPECT_EQ(Instrument.MenuState.Cursor, 2);
    EXPECT_EQ(Instrument.MenuState.EditStep, 100);

    for (const char* move : {"+", "+", "+"}) { // DIM, BRIGHT, BACKLIGHT
        Drive(s, {"right"});
        EXPECT_EQ(Instrument.MenuState.EditStep, 100)
            << "entry " << int(Instrument.MenuState.Cursor);
        EXPECT_EQ(Instrument.Settings.BacklightMode, 1);
        EXPECT_EQ(Instrument.Settings.BacklightThreshold, 300);
        Drive(s, {move});
    }
    // Three moves go past BRIGHT and wrap to BACKLIGHT. At each entry the right key left the step,
    // mode and threshold unchanged, and the screen is still BACKLIGHT.
    EXPECT_EQ(CurrentScreenRoutine(), BacklightScreen);
}

TEST(Backlight, DimAndBrightStopAt10And100) {
    HeadlessSession s;
    StartOn(s, BacklightScreen, 0);
    Instrument.Settings.BacklightMode = 1;
    Drive(s, {"+", "+", "knob", "-"}); // DIM from 10
    EXPECT_EQ(Instrument.Settings.BacklightDim, 10);
    Drive(s, {"+", "+"});
    // DIM moves in steps of 10 and stops at 10, so two "+" from the floor give 30. BRIGHT stops at
    // 100, and two "-" take it to 80.
    EXPECT_EQ(Instrument.Settings.BacklightDim, 30);
    Drive(s, {"knob", "+", "knob", "+"}); // BRIGHT from 100
    EXPECT_EQ(Instrument.Settings.BacklightBright, 100);
    Drive(s, {"-", "-"});
    EXPECT_EQ(Instrument.Settings.BacklightBright, 80);
    // The left key leaves at once, back to MISC SETUP with cursor 0.
    Drive(s, {"left"});
    EXPECT_EQ(Instrument.Settings.BacklightDim, 30); // no cancel: the values stay
    EXPECT_EQ(Instrument.Settings.BacklightBright, 80);
    ExpectOn(MiscSetupScreen, 0, "BACK from BACKLIGHT");
}

TEST(DefaultSettings, YesLoadsTheDefaultsButKeepsTheCalibration) {
    HeadlessSession s;
    StartOn(s, DefaultSettingsScreen, 0);
    Instrument.Calibration.AsiZero = 500;
    Instrument.Calibration.AsiCal = 120;
    Instrument.Calibration.AltitudeCal = -40;
    Instrument.MaxAirspeed = 77;
    Instrument.Settings.SecurityEnabled = 1;
    Instrument.Settings.SecurityCode = 4321;
    Instrument.Settings.Vne = 300;
    Instrument.Settings.BacklightMode = 1;

    Drive(s, {"knob", "+", "-"}); // the knob means nothing here
    EXPECT_EQ(CurrentScreenRoutine(), DefaultSettingsScreen);
    EXPECT_EQ(Instrument.Settings.Vne, 300);

    Drive(s, {"right"}); // loaded in the frame of the key
    EXPECT_EQ(CurrentScreenRoutine(), DoneScreen);
    // DONE is set to return to MISC SETUP.
    EXPECT_EQ(ScreenList[Instrument.ReturnScreen].Screen, MiscSetupScreen);
    EXPECT_EQ(Instrument.Settings.SecurityEnabled, 0);
    EXPECT_EQ(Instrument.Settings.SecurityCode, FactorySecurityCode);
    EXPECT_EQ(Instrument.Settings.Vne, 220);
    EXPECT_EQ(Instrument.Settings.BacklightMode, 0);
    // The recorded maximum airspeed is cleared along with the settings, while the three
    // calibration values below keep what was set before.
    EXPECT_EQ(Instrument.MaxAirspeed, 0);
    EXPECT_EQ(Instrument.Calibration.AsiZero, 500);
    EXPECT_EQ(Instrument.Calibration.AsiCal, 120);
    EXPECT_EQ(Instrument.Calibration.AltitudeCal, -40);

    // The knob closes DONE, and the return lands on DEFAULT SETTINGS, cursor 3 of MISC SETUP.
    Drive(s, {"knob", "frames 1"});
    ExpectOn(MiscSetupScreen, 3, "after DONE");
}

TEST(Done, WaitsForAnEvent) {
    HeadlessSession s;
    StartOn(s, DoneScreen, 0);
    // A return target is set, so the only thing keeping DONE on screen across the three frames is
    // that no input arrived.
    Instrument.ReturnScreen = ScreenIndex(AsiSetupScreen);
    Drive(s, {"frames 3"});
    EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "DoneScreen");
}

TEST(Info, ShowsModelAndFirmwareAndTheSensorOnlyWhenFitted) {
    HeadlessSession s;
    StartOn(s, InfoScreen, 0);
    Drive(s, {"frames 1"});
    // With no altitude sensor fitted, only the model and firmware lines are listed. Setting
    // AltSensorFitted adds three lines showing the sensor number, temperature and pressure.
    ExpectTitles("INFO", "", "no sensor");
    ExpectListShows({Item("MODEL: KDR-7"), Item("FIRMWARE: V1.00")}, "no sensor");

    Instrument.AirData.AltSensorFitted = 1;
    Instrument.AirData.SensorTemperature = 21.5f;
    Instrument.AirData.SensorPressure = 1013.25f;
    Drive(s, {"frames 1"});
    ExpectListShows({Item("MODEL: KDR-7"), Item("FIRMWARE: V1.00"), Item("ALT SENSOR: 1"),
                     Item("TEMP: 21.5\xB0"
                          "C"),
                     Item("PRESS: 1013.25mB")},
                    "sensor fitted");
}

TEST(AdcValues, FollowsTheAirspeedSensorFrameByFrame) {
    HeadlessSession s;
    StartOn(s, AdcValuesScreen, 0);
    // "asi N" sets the airspeed reading. Each frame redraws it in both the header and the list, so
    // the next frame already shows the new value.
    Drive(s, {"asi 1234", "frames 1"});
    ExpectTitles("ADC", "VALUES", "1234");
    ExpectListShows({Item("AIRSPEED: 1234 ")}, "1234");
    Drive(s, {"asi 7", "frames 1"});
    ExpectListShows({Item("AIRSPEED: 7 ")}, "7");
}

TEST(InfoAndAdcValues, OnlyTheLeftKeyLeaves) {
    for (ScreenHandler page : {InfoScreen, AdcValuesScreen}) {
        HeadlessSession s;
        StartOn(s, page, 0);
        // The right key, a knob press and both turns leave the page showing, still at cursor 0.
        // Only the left key changes the screen.
        Drive(s, {"right", "knob", "+", "-"});
        ExpectOn(page, 0, ScreenName(page));
        Drive(s, {"left"});
        EXPECT_NE(ScreenName(CurrentScreenRoutine()), ScreenName(page));
    }
}

} // namespace
