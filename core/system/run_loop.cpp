/*
 * Brings the instrument to its power-on state, runs each frame's steps in a fixed order, and
 * advances the 100 ms clock counters that the frame reads. TimerTick raises TickCount, and
 * RunFrameSteps consumes it only when it is exactly 1, resetting it and stepping the flight timer
 * once. The buffer is cleared just before the current screen draws, so the screen sees this
 * frame's airspeed, sensor flag and sentence.
 */
#include "core/system/run_loop.h"

#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/serial.h"

void PowerOnSequence() {
    Instrument.PowerOffRequest = 0;
    LoadDefaultSettings();
    ResetCalibration();
    SetCurrentScreen(HomeScreen);
    Instrument.MenuState.EditStep = 1;
    Instrument.AlarmActive = 0;
    Instrument.AlarmAcknowledged = 0;
    Instrument.PendingEvent = EvNone;
    Instrument.FlightTimer.Running = 0;
    Instrument.FlightTimer.LandingCountdown = 0;
    Instrument.FlightTimer.Hours = 0;
    Instrument.FlightTimer.Minutes = 0;
    Instrument.FlightTimer.Seconds = 0;
}

void RunFrameSteps(const FrameHooks& hooks) {
    const bool alarmShowing = Instrument.AlarmActive != 0 && Instrument.AlarmAcknowledged == 0;
    hooks.SetLamp(hooks.Context, alarmShowing ? LampRed : LampMaroon);
    Instrument.AirData.AltSensorOk = hooks.AltitudeSensorChecked(hooks.Context) ? 1 : 0;
    if (Instrument.Settings.SerialOut != 0) {
        BuildEncoderSentence();
        hooks.AddSerialLine(hooks.Context, Instrument.SerialLine);
    }
    UpdateAirspeed();
    if (Instrument.TickCount == 1) {
        Instrument.TickCount = 0;
        FlightTimerStep();
    }
    ClearFrame();
    CurrentScreen();
}

// The blink counter runs 0..10, so the blink phase turns over every 11 ticks; the tick counter
// runs 0..19 and starts again.
constexpr uint8_t BlinkCountLast = ClockBlinkTicks - 1;
constexpr uint8_t TickCountLast = ClockCountTicks - 1;

void TimerTick() {
    // The test sees the count from before the increment: at 10 this tick resets it to 0 and flips
    // BlinkPhase, so between ticks it holds 0..10.
    const uint8_t blink = Instrument.BlinkTicks++;
    if (blink >= BlinkCountLast) {
        Instrument.BlinkTicks = 0;
        Instrument.BlinkPhase = Instrument.BlinkPhase == 0 ? 1 : 0;
    }
    const uint8_t tick = Instrument.TickCount++;
    if (tick >= TickCountLast) Instrument.TickCount = 0;
}

void FreshInstrument() {
    // Value-initialising zeroes every field, leaving settings and calibration all zero until
    // PowerOnSequence loads the defaults.
    Instrument = InstrumentState{};
}

void FreshProgramState() {
    FreshInstrument();
    PowerOnSequence();
}
