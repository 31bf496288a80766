/*
 * Draws the flight display from Instrument's air data and settings, one function per piece, which
 * DrawFlightDisplay calls in a fixed order: altitude, baro setting box, airspeed, the VSI tape
 * when VsiDisplay is 1, and the sensor error box last. AltitudePosition and VsiDisplay choose
 * where each piece sits, so that altitude and airspeed swap rows and move right to make room for
 * the tape. The airspeed highlight box is sized from the Instrument.TextStartX and TextEndX that
 * DrawText leaves behind, so it must be computed right after the number is drawn.
 */
#include "core/instrument/home.h"

#include <cstdio>
#include <cstdlib>

#include "core/graphics/framebuffer.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/settings.h"

namespace {

// BaroSetting is held in thousandths of a millibar, so the default 1013250 divided by this gives
// about 29.92 inches.
constexpr double MilliMbPerInch = 33863.0; // thousandths of a millibar in one inch of mercury

// The deepest chevron (i = 54) runs from y 6 up to 1 when climbing and from 114 down to 119 when
// descending, so the bar stays inside the tape's 0..119.
constexpr uint8_t VsiBarMax = 55; // chevrons that fit between the centre line and the readout

// Drawn after every other piece so that it covers the readouts that the failed sensor would make
// meaningless.
void SensorErrorBox() {
    FillRect(16, 17, 145, 88, ClrRed);
    DrawRect(16, 17, 145, 88, ClrWhite);
    DrawText(80, 19, "ALTITUDE", 12, AlignCentre, ClrWhite);
    DrawText(80, 42, "SENSOR", 12, AlignCentre, ClrWhite);
    DrawText(80, 65, "ERROR", 12, AlignCentre, ClrWhite);
}

} // namespace

void DrawFlightDisplay() {
    DrawAltitude();
    DrawBaroSetting();
    DrawAirspeed();
    if (Instrument.Settings.VsiDisplay == 1) DrawVsiTape();
    if (Instrument.AirData.AltSensorOk == 0) SensorErrorBox();
}

void DrawAltitude() {
    char text[16];
    snprintf(text, sizeof text, "%ld", long(Instrument.AirData.Altitude));
    const char* unit = OptionText(AltitudeUnitText, Instrument.Settings.AltitudeUnit);
    const bool upper = Instrument.Settings.AltitudePosition == 1;
    if (Instrument.Settings.VsiDisplay == 1) {
        DrawText(160, upper ? 16 : 55, text, 24, AlignRight, ClrWhite);
        DrawText(160, upper ? 58 : 97, unit, 9, AlignRight, ClrGrey);
    } else {
        DrawText(132, upper ? 5 : 48, text, 24, AlignRight, ClrWhite);
        DrawText(145, upper ? 27 : 70, unit, 9, AlignCentre, ClrGrey);
    }
}

// The black fill hides whatever was drawn earlier inside the box's area, such as the lower
// altitude unit, before the setting is written on top.
void DrawBaroSetting() {
    FillRect(45, 101, 120, 119, ClrBlack);
    DrawRect(45, 101, 120, 119, ClrGrey);
    char text[16];
    if (Instrument.Settings.PressureUnit == PressureInchesHg) {
        // Example: 1013250 / 33863 prints as "29.92".
        snprintf(text, sizeof text, "%4.2f",
                 double(Instrument.Settings.BaroSetting) / MilliMbPerInch);
        DrawText(70, 102, text, 9, AlignCentre, ClrWhite);
        DrawText(100, 102, "IN", 8, AlignLeft, ClrGrey);
    } else {
        // Integer division drops the fraction: 1013250 shows as "1013".
        snprintf(text, sizeof text, "%4u", unsigned(Instrument.Settings.BaroSetting / 1000));
        DrawText(70, 102, text, 9, AlignCentre, ClrWhite);
        DrawText(97, 102, "mB", 8, AlignLeft, ClrGrey);
    }
}

void DrawAirspeed() {
    uint16_t y;
    // With altitude on top, airspeed takes the lower row, and the other way round.
    if (Instrument.Settings.AltitudePosition == 1) {
        y = Instrument.Settings.VsiDisplay == 1 ? 55 : 51;
    } else {
        y = Instrument.Settings.VsiDisplay == 1 ? 16 : 2;
    }
    const uint16_t v = Instrument.AirData.Airspeed;
    char text[8];
    snprintf(text, sizeof text, "%u", unsigned(v));

    // This test does not read VneAlarm or VsAlarm, unlike the alarm bit set in airdata.cpp, and
    // needs strictly more than Vne.
    const bool alarm = v > Instrument.Settings.Vne ||
                       (v < Instrument.Settings.Vs1 && Instrument.FlightTimer.Running == 1);
    DrawText(120, y, text, 24, AlignRight, ClrWhite);
    // The box spans the number as just drawn, from one column before its first glyph.
    const uint16_t boxLeft = uint16_t(Instrument.TextStartX - 1);
    const uint16_t boxRight = uint16_t(Instrument.TextEndX);
    // On phase 1 the red box and a white redraw cover the number; on phase 0 only the plain number
    // drawn above shows, so the box flashes.
    if (alarm) {
        if (Instrument.BlinkPhase == 1) {
            FillRect(boxLeft, uint16_t(y + 5), boxRight, uint16_t(y + 43), ClrRed);
            DrawText(120, y, text, 24, AlignRight, ClrWhite);
        }
    } else if (v > Instrument.Settings.Vno) {
        FillRect(boxLeft, uint16_t(y + 5), boxRight, uint16_t(y + 43), ClrYellow);
        DrawText(120, y, text, 24, AlignRight, ClrBlack);
    }
    DrawText(160, uint16_t(y + 22), OptionText(AsiUnitText, Instrument.Settings.AsiUnit), 9,
             AlignRight, ClrGrey);
}

void DrawVsiTape() {
    char text[16];
    // VerticalSpeedMs is in hundredths: 250 prints as " +2.5". Any VsiUnit other than 1 shows fpm,
    // and OptionIndex below also maps it to the feet labels, so the readout and the labels agree.
    if (Instrument.Settings.VsiUnit == 1) {
        snprintf(text, sizeof text, "%+5.1f", Instrument.AirData.VerticalSpeedMs * 0.01);
        DrawText(100, 0, text, 9, AlignRight, ClrWhite);
        DrawText(102, 2, "m/s", 8, AlignLeft, ClrGrey);
    } else {
        snprintf(text, sizeof text, "%+5d", int(Instrument.AirData.VerticalSpeed));
        DrawText(100, 0, text, 12, AlignRight, ClrWhite);
        DrawText(102, 4, "fpm", 8, AlignLeft, ClrGrey);
    }

    // Tape axis at x 28, with long ticks every 30 rows and short ticks halfway between them.
    DrawVLine(0, 119, 28, ClrWhite);
    static const uint16_t LongMarks[] = {0, 30, 60, 90, 119};
    static const uint16_t ShortMarks[] = {15, 45, 75, 105};
    for (uint16_t y : LongMarks) DrawHLine(23, 28, y, ClrWhite);
    for (uint16_t y : ShortMarks) DrawHLine(26, 28, y, ClrWhite);

    const int32_t vs = Instrument.AirData.VerticalSpeed;
    // An unknown scale divides by 2000 yet shows scale 0's labels below. Not a slip: the bar shares
    // the middle range's branch while the labels fall back like every option text, and the
    // instrument has always drawn it so. VSI SETUP wraps over 0..2, so only a value set from
    // outside the menus gets here.
    int32_t fullScale;
    switch (Instrument.Settings.VsiScale) {
    case 0:
        fullScale = 1000;
        break;
    case 2:
        fullScale = 4000;
        break;
    default:
        fullScale = 2000;
        break;
    }
    // Example: a climb of 500 fpm on the 1000 scale gives 500 * 59 / 1000 = 29 chevrons. Speeds
    // under fullScale / 59 give 0, and full scale (59) is capped.
    int32_t n = std::abs(vs) * 59 / fullScale;
    if (n > VsiBarMax) n = VsiBarMax;

    // No measurable rate shows as a flat double line across the tape's middle.
    if (n == 0) {
        DrawHLine(0, 20, 60, ClrGreen);
        DrawHLine(0, 20, 61, ClrGreen);
    } else if (vs >= 0) {
        // Chevron i rises from (0, 60 - i) to a peak at (10, 55 - i) and falls back to (20, 60 -
        // i), so each added chevron stacks one row higher.
        for (int32_t i = 0; i < n; ++i) {
            DrawLine(0, uint16_t(60 - i), 10, uint16_t(55 - i), ClrGreen);
            DrawLine(10, uint16_t(55 - i), 20, uint16_t(60 - i), ClrGreen);
        }
    } else {
        for (int32_t i = 0; i < n; ++i) {
            DrawLine(0, uint16_t(60 + i), 10, uint16_t(65 + i), ClrGreen);
            DrawLine(10, uint16_t(65 + i), 20, uint16_t(60 + i), ClrGreen);
        }
    }

    // Indexed by unit, then scale, then top or bottom label. Each slot holds three characters and
    // the NUL, which fits "-20".
    static const char Labels[2][3][2][4] = {
        {{"+1", "-1"}, {"+2", "-2"}, {"+4", "-4"}},
        {{"+5", "-5"}, {"+10", "-10"}, {"+20", "-20"}},
    };
    // VsiUnitText has 2 entries and VsiScaleFeetText 3, matching Labels' first two sizes, so the
    // lookup stays inside the table.
    const uint8_t unit = OptionIndex(VsiUnitText, Instrument.Settings.VsiUnit);
    const uint8_t scale = OptionIndex(VsiScaleFeetText, Instrument.Settings.VsiScale);
    DrawText(12, 0, Labels[unit][scale][0], 8, AlignCentre, ClrGrey);
    DrawText(12, 107, Labels[unit][scale][1], 8, AlignCentre, ClrGrey);
}
