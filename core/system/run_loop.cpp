#include "core/system/run_loop.h"

#include <cstring>

#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/serial.h"

uint8_t PowerOffRequest;
uint8_t TickCount;
uint8_t BlinkTicks;
uint8_t BlinkPhase;

void PowerOnSequence() {
    PowerOffRequest = 0;
    LoadDefaultSettings();
    ResetCalibration();
    CurrentScreen = HomeScreen;
    InitTrigTables();
    MenuState.EditStep = 1;
    AlarmActive = 0;
    AlarmAcknowledged = 0;
    PendingEvent = EvNone;
    FlightTimer.Running = 0;
    FlightTimer.LandingCountdown = 0;
    FlightTimer.Hours = 0;
    FlightTimer.Minutes = 0;
    FlightTimer.Seconds = 0;
}

void RunFrameSteps(const FrameHooks& hooks) {
    const bool alarmShowing = AlarmActive != 0 && AlarmAcknowledged == 0;
    hooks.SetLamp(hooks.Context, alarmShowing ? LampRed : LampMaroon);
    AirData.AltSensorOk = hooks.AltitudeSensorChecked(hooks.Context) ? 1 : 0;
    if (Settings.SerialOut != 0) {
        BuildEncoderSentence();
        hooks.AddSerialLine(hooks.Context, SerialLine);
    }
    UpdateAirspeed();
    if (TickCount == 1) {
        TickCount = 0;
        FlightTimerStep();
    }
    ClearFrame();
    CurrentScreen();
}

// The blink counter runs 0..10, so the blink phase turns over every 11 ticks; the tick counter
// runs 0..19 and starts again.
constexpr uint8_t BlinkCountLast = 10;
constexpr uint8_t TickCountLast = 19;

void TimerTick() {
    const uint8_t blink = BlinkTicks++;
    if (blink >= BlinkCountLast) {
        BlinkTicks = 0;
        BlinkPhase = BlinkPhase == 0 ? 1 : 0;
    }
    const uint8_t tick = TickCount++;
    if (tick >= TickCountLast) TickCount = 0;
}

void FreshProgramState() {
    PowerOnSequence();
    HomePage = HomeFlightDisplay;
    MenuState = {};
    AirData = {};
    ReturnScreen = HomeScreen;
    TestAltitude = 0;
    memset(CodeDigits, 0, sizeof CodeDigits);
    PendingCode = 0;
    SerialLine[0] = '\0';
    TickCount = 0;
    BlinkTicks = 0;
    BlinkPhase = 0;
    ClearFrame();
}
