// ADC VALUES: the raw airspeed sensor reading, live.
#include <cstdio>

#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/instrument/airdata.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

// Shows AsiAdc, the copy of AsiRaw that UpdateAirspeed takes, before zeroing and smoothing.
void AdcValuesScreen() {
    DrawHeader("ADC", "VALUES");
    char text[24];
    snprintf(text, sizeof text, "AIRSPEED: %d ", Instrument.AirData.AsiAdc);
    DrawMenuItem(0, text, ClrWhite);
    DrawFooter(FooterBack);

    // The event is cleared every frame, whatever it was, so each one is handled only once.
    if (Instrument.PendingEvent == EvLeftKey) { OpenScreenAt(MainMenuScreen, 5); }
    Instrument.PendingEvent = EvNone;
}
