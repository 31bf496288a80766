// INFO: model and firmware, and the altitude sensor's own readings when one is fitted.
#include <cstdio>

#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/instrument/airdata.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

constexpr uint16_t FirmwareVersion = 100; // hundredths

} // namespace

void InfoScreen() {
    DrawHeader("INFO", "");

    char text[32];
    DrawMenuItem(0, "MODEL: KDR-7", ClrWhite);
    snprintf(text, sizeof text, "FIRMWARE: V%.2f", double(FirmwareVersion) / 100.0);
    DrawMenuItem(1, text, ClrWhite);

    if (Instrument.AirData.AltSensorFitted == 1) {
        DrawMenuItem(2, "ALT SENSOR: 1", ClrWhite);
        // The fonts carry the degree sign at its Latin-1 code.
        snprintf(text, sizeof text,
                 "TEMP: %.1f\xB0"
                 "C",
                 double(Instrument.AirData.SensorTemperature));
        DrawMenuItem(3, text, ClrWhite);
        snprintf(text, sizeof text, "PRESS: %.2fmB", double(Instrument.AirData.SensorPressure));
        DrawMenuItem(4, text, ClrWhite);
    }
    DrawFooter(FooterBack);

    if (Instrument.PendingEvent == EvLeftKey) { OpenScreenAt(MiscSetupScreen, 2); }
    Instrument.PendingEvent = EvNone;
}
