#include "core/graphics/furniture.h"
#include "core/graphics/rle.h"
#include "core/graphics/data/images.h"
#include "core/graphics/text.h"
#include "core/instrument/flight_timer.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

// The pilot's start and stop of the flight timer. Only YES acts; every other input cancels, so
// a stray knob turn cannot end a flight.
void FlightConfirmScreen() {
    DrawHeader("MESSAGE", "");
    DrawRleImage(5, 40, ImgQuestion);
    DrawText(110, 43, Instrument.FlightTimer.Running == 0 ? "START" : "STOP", 10, AlignCentre,
             ClrWhite);
    DrawText(110, 63, "FLIGHT?", 10, AlignCentre, ClrWhite);
    DrawYesNoFooter();

    if (Instrument.PendingEvent == EvNone) return;
    if (Instrument.PendingEvent == EvRightKey) {
        if (Instrument.FlightTimer.Running == 0) {
            Instrument.FlightTimer.Running = 1;
            Instrument.FlightTimer.Seconds = 0;
            Instrument.FlightTimer.Minutes = 0;
            Instrument.FlightTimer.Hours = 0;
        } else {
            Instrument.FlightTimer.Running = 0;
        }
    }
    SetCurrentScreen(HomeScreen);
    Instrument.PendingEvent = EvNone;
}
