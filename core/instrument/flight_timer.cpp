#include "core/instrument/flight_timer.h"

#include <cstdio>

#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/instrument/settings.h"

namespace {

// Steps below the take-off speed before an automatically started timer stops (3 s of ticks).
constexpr uint8_t LandingSteps = 30;

void CountOneSecond() {
    if (++Instrument.FlightTimer.Seconds <= 59) return;
    Instrument.FlightTimer.Seconds = 0;
    if (++Instrument.FlightTimer.Minutes <= 59) return;
    Instrument.FlightTimer.Minutes = 0;
    // The display has room for two hour digits: the hour stays at 99 and the minutes go round.
    if (++Instrument.FlightTimer.Hours > 99) Instrument.FlightTimer.Hours = 99;
}

} // namespace

void FlightTimerStep() {
    const bool detect = Instrument.Settings.TimerMode == TimerDetect;
    if (Instrument.AirData.Airspeed >= Instrument.Settings.TakeoffSpeed) {
        if (Instrument.FlightTimer.Running == 0 && detect) {
            Instrument.FlightTimer.Running = 1;
            Instrument.FlightTimer.Hours = 0;
            Instrument.FlightTimer.Minutes = 0;
            Instrument.FlightTimer.Seconds = 0;
        }
        Instrument.FlightTimer.LandingCountdown = LandingSteps;
    } else if (Instrument.FlightTimer.Running == 1 && detect &&
               Instrument.FlightTimer.LandingCountdown > 0) {
        if (--Instrument.FlightTimer.LandingCountdown == 0) Instrument.FlightTimer.Running = 0;
    }
    if (Instrument.FlightTimer.Running == 1) CountOneSecond();
}

void TimersPage() {
    DrawText(80, 5, "TIMERS", 9, AlignCentre, ClrWhite);
    DrawHLine(0, 159, 25, ClrWhite);
    DrawText(0, 40, "FLIGHT:", 9, AlignLeft, ClrGrey);
    char text[8];
    snprintf(text, sizeof text, "%d", int(Instrument.FlightTimer.Hours));
    DrawText(85, 40, text, 9, AlignLeft, ClrWhite);
    if (!(Instrument.FlightTimer.Running == 1 && Instrument.BlinkPhase == 1))
        DrawText(95, 40, ":", 9, AlignLeft, ClrWhite);
    snprintf(text, sizeof text, "%02d", int(Instrument.FlightTimer.Minutes));
    DrawText(102, 40, text, 9, AlignLeft, ClrWhite);
}

void MaxValuesPage() {
    DrawText(80, 5, "MAX VALUES", 9, AlignCentre, ClrWhite);
    DrawHLine(0, 159, 25, ClrWhite);
    DrawText(0, 30, "AIRSPEED:", 9, AlignLeft, ClrGrey);

    char text[16];
    snprintf(text, sizeof text, "%ld", long(Instrument.MaxAirspeed));
    DrawText(80, 50, text, 16, AlignCentre, ClrWhite);
    // Unlike the live readout, a maximum that reached a limit counts as having reached it.
    const uint16_t boxLeft = uint16_t(Instrument.TextStartX - 1);
    const uint16_t boxRight = uint16_t(Instrument.TextEndX - 1);
    if (Instrument.MaxAirspeed >= Instrument.Settings.Vne) {
        FillRect(boxLeft, 51, boxRight, 80, ClrRed);
        DrawText(80, 50, text, 16, AlignCentre, ClrWhite);
    } else if (Instrument.MaxAirspeed >= Instrument.Settings.Vno) {
        FillRect(boxLeft, 51, boxRight, 80, ClrYellow);
        DrawText(80, 50, text, 16, AlignCentre, ClrBlack);
    }
    DrawText(158, 58, OptionText(AsiUnitText, Instrument.Settings.AsiUnit), 9, AlignRight, ClrGrey);

    // No knob symbol: on every home page the knob keeps its flight-display meaning.
    DrawSoftKeyFooter("RESET", nullptr);
}
