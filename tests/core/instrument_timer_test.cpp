// The flight timer: automatic start and landing, the pilot's confirmation, the hour limit.
#include "drive.h"

#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/run_loop.h"

namespace {

using namespace drive;

// The filter is switched off and one frame is run so that each new reading takes effect on the
// next step.
class InstrumentTimer : public ::testing::Test {
  protected:
    HeadlessSession s;
    void SetUp() override {
        PowerOn(s);
        Instrument.Settings.AsiFilter = 0;
        Drive(s, {"frames 1"});
    }
};

// Readings that give exactly the default take-off speed, and one mph less.
const char* const AtTakeoff = "asi 43";    // sqrt(21 * 43) = 30
const char* const BelowTakeoff = "asi 42"; // sqrt(21 * 42) = 29

// A step at or above take-off speed starts the timer and loads the landing countdown with 30. Each
// counted step below take-off takes one off it, and the step that would reach 0 stops the timer.
TEST_F(InstrumentTimer, DetectStartsAtTakeoffSpeedAndStopsAfterThirtyStepsBelow) {
    Instrument.Settings.TimerMode = 1;
    Drive(s, {BelowTakeoff, "ticks 5"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 0);

    Drive(s, {AtTakeoff, "ticks 1"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    EXPECT_EQ(Instrument.FlightTimer.Seconds, 1); // the starting step counts
    EXPECT_EQ(Instrument.FlightTimer.LandingCountdown, 30);

    Drive(s, {BelowTakeoff, "ticks 29"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    EXPECT_EQ(Instrument.FlightTimer.LandingCountdown, 1);
    // A reading given without ticks only sets the airspeed; the following step then counts and
    // reloads the countdown to 30.
    Drive(s, {AtTakeoff}); // a touch-and-go reloads the countdown
    Drive(s, {"ticks 1", BelowTakeoff, "ticks 29"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    Drive(s, {"ticks 1"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 0);
    // 1 + 29 + 1 + 29 counted steps; the stopping step does not count.
    EXPECT_EQ(Instrument.FlightTimer.Minutes * 60 + Instrument.FlightTimer.Seconds, 60);
    Drive(s, {"ticks 10"});
    EXPECT_EQ(Instrument.FlightTimer.Minutes * 60 + Instrument.FlightTimer.Seconds,
              60); // the time is kept

    Drive(s, {AtTakeoff}); // a new flight starts from 0
    Drive(s, {"ticks 1"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    EXPECT_EQ(Instrument.FlightTimer.Minutes * 60 + Instrument.FlightTimer.Seconds, 1);
}

// With timer mode 0 the airspeed never starts the timer; only YES (the right key) on the
// confirmation does, and 100 steps then show 1:40.
TEST_F(InstrumentTimer, ManualIgnoresTheAirspeedAndRunsThroughTheConfirmation) {
    Drive(s, {AtTakeoff, "ticks 3"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 0);

    Drive(s, {"left"});
    EXPECT_EQ(CurrentScreenRoutine(), FlightConfirmScreen);
    Drive(s, {"right"}); // YES
    EXPECT_EQ(CurrentScreenRoutine(), HomeScreen);
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    EXPECT_EQ(Instrument.FlightTimer.Seconds, 0); // counts from the next step
    Drive(s, {"asi 1000"});                       // cruising, clear of the stall alarm
    Drive(s, {"ticks 100"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    EXPECT_EQ(Instrument.FlightTimer.Minutes, 1);
    EXPECT_EQ(Instrument.FlightTimer.Seconds, 40);

    Drive(s, {"left", "right"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 0);
    EXPECT_EQ(Instrument.FlightTimer.Minutes, 1); // the flight time stays shown

    Drive(s, {"left", "right"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    EXPECT_EQ(Instrument.FlightTimer.Minutes + Instrument.FlightTimer.Seconds,
              0); // a start clears it
}

// Left, knob, + and - each return to the home screen and change neither the timer, the baro nor
// the pending event, whether the timer was running or not.
TEST_F(InstrumentTimer, EveryInputButYesCancelsTheConfirmation) {
    const char* inputs[] = {"left", "knob", "+", "-"};
    const uint8_t running[] = {0, 1};
    for (uint8_t r : running)
        for (const char* input : inputs) {
            SetUp();
            Drive(s, {"asi 1000"});
            Instrument.FlightTimer.Running = r;
            Instrument.FlightTimer.Minutes = 12;
            Drive(s, {"left"});
            ASSERT_EQ(CurrentScreenRoutine(), FlightConfirmScreen);
            Drive(s, {input});
            EXPECT_EQ(CurrentScreenRoutine(), HomeScreen) << input;
            EXPECT_EQ(Instrument.FlightTimer.Running, r) << input;
            EXPECT_EQ(Instrument.FlightTimer.Minutes, 12) << input;
            EXPECT_EQ(Instrument.Settings.BaroSetting, 1013250u) << input;
            EXPECT_EQ(Instrument.PendingEvent, EvNone);
        }
}

// Seconds carry into minutes and minutes into hours, but at 99 hours the minutes wrap to 0 while
// hours stay at 99.
TEST_F(InstrumentTimer, HoursHoldAtNinetyNineWhileMinutesGoRound) {
    const struct {
        uint8_t h, m, s;
        uint8_t h2, m2, s2;
    } cases[] = {
        {0, 0, 59, 0, 1, 0},
        {0, 59, 59, 1, 0, 0},
        {99, 59, 59, 99, 0, 0},
        {99, 0, 0, 99, 0, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        Instrument.FlightTimer = {1, 0, c.s, c.m, c.h};
        Drive(s, {"ticks 1"});
        EXPECT_EQ(Instrument.FlightTimer.Hours, c.h2);
        EXPECT_EQ(Instrument.FlightTimer.Minutes, c.m2);
        EXPECT_EQ(Instrument.FlightTimer.Seconds, c.s2);
    }
}

// With take-off speed 0, every reading counts as at or above it, so the first step starts the
// timer and it never counts down to a landing.
TEST_F(InstrumentTimer, TakeoffSpeedZeroStartsAtOnceAndNeverLands) {
    Instrument.Settings.TimerMode = 1;
    Instrument.Settings.TakeoffSpeed = 0;
    Drive(s, {"ticks 1"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
    Drive(s, {"ticks 100"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 1);
}

TEST_F(InstrumentTimer, ManualStartThenDetectNeedsATakeoffBeforeItCanLand) {
    Instrument.FlightTimer.Running = 1; // as YES on START FLIGHT? leaves it
    Instrument.Settings.TimerMode = 1;
    Drive(s, {BelowTakeoff, "ticks 50"});
    // Below take-off, a countdown of 0 is not counted down, so a manually started flight lands
    // only after a detected take-off has loaded it.
    EXPECT_EQ(Instrument.FlightTimer.Running, 1); // countdown still 0 from power-on
    Drive(s, {AtTakeoff, "ticks 1", BelowTakeoff, "ticks 30"});
    EXPECT_EQ(Instrument.FlightTimer.Running, 0);
}

} // namespace
