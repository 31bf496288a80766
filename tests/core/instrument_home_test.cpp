// The home screen's bezel: pages, baro setting, the menu and the flight timer's key.
#include "drive.h"

#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/run_loop.h"
#include "store_trace.h"

namespace {

using namespace drive;

// SetUp puts nonzero values into the menu cursor and edit mode so that tests can see them reset to
// 0; tests also call it again to power on afresh between cases.
class InstrumentHome : public ::testing::Test {
  protected:
    HeadlessSession s;
    void SetUp() override {
        PowerOn(s);
        Instrument.MenuState.Cursor = 4;
        Instrument.MenuState.EditMode = 1;
    }
};

// Unit 0 steps by 1000 and unit 1 by 338, and a step that would reach the limit is refused, so
// where each run ends depends on its start. In unit 1 the third step from 1079250 is refused at
// 1079926, yet 1080174 is reached from 1013250 after 198 steps. Every turn stores, even a refused
// one.
TEST_F(InstrumentHome, BaroStepsStopBeforeTheExclusiveLimitsAndEveryTurnStores) {
    const struct {
        uint8_t unit;
        uint32_t start;
        const char* turn;
        int turns;
        uint32_t end;
    } cases[] = {
        {0, 1013250, "+", 100, 1079250}, {0, 1013250, "-", 100, 941250},
        {1, 1013250, "+", 300, 1080174}, {1, 1013250, "-", 300, 940580},
        {0, 1079250, "+", 1, 1079250},   {0, 1079250, "-", 1, 1078250},
        {1, 1079250, "+", 1, 1079588},   {1, 1079250, "+", 2, 1079926},
        {1, 1079250, "+", 3, 1079926},   {1, 1013250, "+", 1, 1013588},
    };
    for (const auto& c : cases) {
        SetUp();
        Instrument.Settings.PressureUnit = c.unit;
        Instrument.Settings.BaroSetting = c.start;
        const uint32_t stores = SaveSettingsCalls;
        Repeat(s, c.turn, c.turns);
        EXPECT_EQ(Instrument.Settings.BaroSetting, c.end)
            << int(c.unit) << " from " << c.start << " " << c.turns << " x " << c.turn;
        // The store count rises by one for each turn, changed or not.
        EXPECT_EQ(SaveSettingsCalls, stores + uint32_t(c.turns));
    }
}

// Pages go 0, 1, 2 and then back to 0, and the screen stays the home screen; the final + still
// adds 1000 on page 1.
TEST_F(InstrumentHome, RightKeyStepsThroughThePagesAndTheBaroWorksOnEach) {
    const uint8_t pages[] = {1, 2, 0, 1};
    for (uint8_t page : pages) {
        Drive(s, {"right"});
        EXPECT_EQ(Instrument.HomePage, page);
        EXPECT_EQ(CurrentScreenRoutine(), HomeScreen);
    }
    Drive(s, {"+"});
    EXPECT_EQ(Instrument.Settings.BaroSetting, 1014250u);
}

// With timer mode 0, the left key opens the confirmation on pages 0 and 1, and with mode 1 it does
// nothing there. On page 2 it clears the maximum and stores it once in either mode; the event is
// always consumed.
TEST_F(InstrumentHome, LeftKeyAsksAboutTheFlightInManualAndResetsTheMaximumOnPageTwo) {
    const struct {
        uint8_t page, mode;
        ScreenHandler next;
        bool reset;
    } cases[] = {
        {0, 0, FlightConfirmScreen, false}, {1, 0, FlightConfirmScreen, false},
        {0, 1, HomeScreen, false},          {1, 1, HomeScreen, false},
        {2, 0, HomeScreen, true},           {2, 1, HomeScreen, true},
    };
    for (const auto& c : cases) {
        SetUp();
        Instrument.HomePage = c.page;
        Instrument.Settings.TimerMode = c.mode;
        Instrument.MaxAirspeed = 120;
        const uint32_t stores = SaveMaxValuesCalls;
        Drive(s, {"left"});
        EXPECT_EQ(CurrentScreenRoutine(), c.next)
            << "page " << int(c.page) << " mode " << int(c.mode);
        EXPECT_EQ(Instrument.MaxAirspeed, c.reset ? 0 : 120);
        EXPECT_EQ(SaveMaxValuesCalls, stores + (c.reset ? 1u : 0u));
        EXPECT_EQ(Instrument.PendingEvent, EvNone);
    }
}

// The filter is off, so each reading counts at once. The expected maxima are the truncated square
// roots of 21 times the reading: sqrt(21000) is about 144.9, and sqrt(4200) is about 64.8.
TEST_F(InstrumentHome, ResetMaximumIsRaisedAgainByTheNextFrame) {
    Instrument.Settings.AsiFilter = 0;
    Instrument.HomePage = 2;
    Drive(s, {"asi 1000", "frames 1"});
    EXPECT_EQ(Instrument.MaxAirspeed, 144);
    Drive(s, {"asi 200", "left"});
    EXPECT_EQ(Instrument.MaxAirspeed, 0);
    Drive(s, {"frames 1"});
    EXPECT_EQ(Instrument.MaxAirspeed, 64);
}

TEST_F(InstrumentHome, KnobPressOpensTheMenuOrTheCodeScreenWhenSecured) {
    Drive(s, {"knob"});
    EXPECT_EQ(CurrentScreenRoutine(), MainMenuScreen);
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);
    EXPECT_EQ(Instrument.MenuState.EditMode, 0);

    SetUp();
    Instrument.Settings.SecurityEnabled = 1;
    // The digits are filled with 7 first so the check below proves that opening the code screen
    // zeroes them.
    for (uint8_t& d : Instrument.CodeDigits) d = 7;
    Drive(s, {"knob"});
    EXPECT_EQ(CurrentScreenRoutine(), MenuCodeScreen);
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);
    EXPECT_EQ(Instrument.MenuState.EditMode, 0);
    for (uint8_t d : Instrument.CodeDigits) EXPECT_EQ(d, 0);
}

// A reading of 4096 raises the airspeed alarm; the first input of any kind only sets its
// acknowledged bit, leaving page, screen and baro as they were.
TEST_F(InstrumentHome, AnUnacknowledgedAlarmSwallowsTheFirstInputOfAnyKind) {
    const char* inputs[] = {"left", "right", "knob", "+", "-"};
    for (const char* input : inputs) {
        SetUp();
        Instrument.Settings.AsiFilter = 0;
        Drive(s, {"asi 4096", "frames 1", input});
        EXPECT_EQ(Instrument.AlarmAcknowledged & AirspeedAlarmBit, AirspeedAlarmBit) << input;
        EXPECT_EQ(CurrentScreenRoutine(), HomeScreen) << input;
        EXPECT_EQ(Instrument.HomePage, 0) << input;
        EXPECT_EQ(Instrument.Settings.BaroSetting, 1013250u) << input;
        EXPECT_EQ(Instrument.PendingEvent, EvNone) << input;
    }
}

} // namespace
