// Power-on, the order of the frame steps and the clock's tick hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/frontend.h"
#include "core/system/run_loop.h"

namespace {

struct Window {
    std::vector<uint32_t> lamps;
    uint8_t sensorChecked = 1;
    std::vector<std::string> lines;
};

void SetLamp(void* w, uint32_t rgb) {
    static_cast<Window*>(w)->lamps.push_back(rgb);
}
uint8_t Sensor(void* w) {
    return static_cast<Window*>(w)->sensorChecked;
}
void AddLine(void* w, const char* line) {
    static_cast<Window*>(w)->lines.emplace_back(line);
}

void Frame(Window& w) {
    RunFrameSteps({&w, SetLamp, Sensor, AddLine});
}

TEST(RunLoop, PowerOnResetsWhatItOwnsAndKeepsTheRest) {
    FreshInstrument();
    Instrument.MenuState.Cursor = 3;
    Instrument.MenuState.EditStep = 100;
    Instrument.PendingEvent = EvKnobPress;
    Instrument.AlarmActive = 1;
    Instrument.AlarmAcknowledged = 1;
    Instrument.FlightTimer = {1, 12, 5, 6, 7};
    Instrument.PowerOffRequest = 1;
    Instrument.BlinkPhase = 1;
    SetCurrentScreen(InfoScreen);

    PowerOnSequence();

    EXPECT_EQ(Instrument.PowerOffRequest, 0);
    EXPECT_EQ(CurrentScreenRoutine(), HomeScreen);
    EXPECT_EQ(Instrument.MenuState.EditStep, 1);
    EXPECT_EQ(Instrument.MenuState.Cursor, 3); // not the power-on's to reset
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
    EXPECT_EQ(Instrument.AlarmActive, 0u);
    EXPECT_EQ(Instrument.AlarmAcknowledged, 0u);
    EXPECT_EQ(Instrument.FlightTimer.Running, 0);
    EXPECT_EQ(Instrument.FlightTimer.LandingCountdown, 0);
    EXPECT_EQ(Instrument.FlightTimer.Hours + Instrument.FlightTimer.Minutes +
                  Instrument.FlightTimer.Seconds,
              0);
    EXPECT_EQ(Instrument.BlinkPhase, 1); // the blink runs on through power cycles
}

TEST(RunLoop, LampShowsTheFlagsAsThePreviousFrameLeftThem) {
    FreshProgramState();
    Window w;
    Frame(w);
    Instrument.AlarmActive = AirspeedAlarmBit; // raised during this frame (after step 1)
    Frame(w);
    Instrument.AlarmAcknowledged = AirspeedAlarmBit;
    Frame(w);
    Instrument.AlarmActive = 2; // any bit counts
    Instrument.AlarmAcknowledged = 0;
    Frame(w);
    const std::vector<uint32_t> expected = {LampMaroon, LampRed, LampMaroon, LampRed};
    EXPECT_EQ(w.lamps, expected);
}

TEST(RunLoop, FrameCopiesTheSensorBoxClearsAndRunsTheScreenOnce) {
    FreshProgramState();
    Window w;
    Instrument.FrameBuffer[500] = 7; // a pixel no home page draws
    w.sensorChecked = 0;
    LatchEvent(EvRightKey);
    Frame(w);
    EXPECT_EQ(Instrument.AirData.AltSensorOk, 0);
    EXPECT_EQ(Instrument.FrameBuffer[500], 0);
    // The home screen ran: it took the key and turned the page.
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
    EXPECT_EQ(Instrument.HomePage, HomeTimers);
    w.sensorChecked = 1;
    LatchEvent(EvRightKey);
    Frame(w);
    EXPECT_EQ(Instrument.AirData.AltSensorOk, 1);
    EXPECT_EQ(Instrument.HomePage, HomeMaxValues);
}

TEST(RunLoop, OneCommunicationsLinePerFrameOnlyWhileSerialOutIsOn) {
    FreshProgramState();
    Window w;
    Frame(w);
    EXPECT_TRUE(w.lines.empty());
    Instrument.Settings.SerialOut = 1;
    Frame(w);
    Frame(w);
    EXPECT_EQ(w.lines.size(), 2u);
    Instrument.Settings.SerialOut = 0;
    Frame(w);
    EXPECT_EQ(w.lines.size(), 2u);
}

TEST(Clock, BlinkPhaseTurnsEveryElevenTicks) {
    Instrument.BlinkTicks = 0;
    Instrument.BlinkPhase = 0;
    std::vector<int> phases;
    for (int i = 0; i < 33; ++i) {
        TimerTick();
        phases.push_back(Instrument.BlinkPhase);
    }
    // Ticks 1..10 keep phase 0; the 11th inverts it; and so on every 11 ticks.
    for (int i = 0; i < 33; ++i) EXPECT_EQ(phases[i], ((i + 1) / 11) % 2) << "tick " << i + 1;
}

TEST(Clock, LoopTakesEachTickWhileItKeepsUpAndSkipsUntilTheWrapWhenItMissesOne) {
    FreshProgramState();
    Window w;
    Instrument.Settings.TimerMode = 0;
    Instrument.FlightTimer.Running = 1; // a running timer counts one second per step
    Instrument.TickCount = 0;

    for (int i = 0; i < 5; ++i) {
        TimerTick();
        Frame(w);
        Frame(w); // a second frame finds no tick
    }
    EXPECT_EQ(Instrument.FlightTimer.Seconds, 5);

    // Two ticks in one message processing: the count reaches 2 and the loop no longer takes it.
    TimerTick();
    TimerTick();
    Frame(w);
    EXPECT_EQ(Instrument.TickCount, 2);
    int ticks = 0;
    for (;;) {
        TimerTick();
        ++ticks;
        const bool due = Instrument.TickCount == 1;
        Frame(w);
        if (due) break;
        EXPECT_EQ(Instrument.FlightTimer.Seconds, 5) << "a tick was taken early, after " << ticks;
        ASSERT_LT(ticks, 40);
    }
    // 2 -> 19 is 17 ticks, then 0, then 1: taken by that tick's frame.
    EXPECT_EQ(ticks, 19);
    EXPECT_EQ(Instrument.TickCount, 0);
    EXPECT_EQ(Instrument.FlightTimer.Seconds, 6);
}

// What the seam says of the clock's cycle (the input recorder counts ticks by it) is what the
// clock does: from any phase, the blink and tick counts come back after ClockCycleTicks ticks,
// and not before.
TEST(Clock, WhileOffTheClockComesBackAfterItsCycleAndNotBefore) {
    FreshProgramState();
    for (int start = 0; start < 3; ++start) {
        const int phase = Instrument.BlinkPhase, blink = Instrument.BlinkTicks,
                  count = Instrument.TickCount;
        for (uint32_t tick = 1; tick <= ClockCycleTicks; ++tick) {
            TimerTick();
            const bool back = Instrument.BlinkPhase == phase && Instrument.BlinkTicks == blink &&
                              Instrument.TickCount == count;
            ASSERT_EQ(back, tick == ClockCycleTicks) << "tick " << tick;
        }
        TimerTick(); // and from another phase
    }
}

TEST(Clock, WhileOffTheTickCountCyclesThroughZeroToNineteen) {
    Instrument.TickCount = 0;
    for (int i = 1; i <= 40; ++i) {
        TimerTick();
        EXPECT_EQ(Instrument.TickCount, i % 20) << i;
    }
}

} // namespace
