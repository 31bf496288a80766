/*
 * Implements the front-end seam over the shared Instrument state. Power-off requests and bezel
 * events are stored as fields that the run loop and screens read, the sensor setters clamp their
 * input into the core's ranges, and the display queries pass through to the frame buffer, the
 * palette and the drawn-text list. DisplayTextCount must be called before DisplayTextAt, because
 * it rebuilds the list that DisplayTextAt reads.
 */
#include "core/frontend.h"

#include "core/graphics/drawn_text.h"
#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/palette.h"
#include "core/system/run_loop.h"

static_assert(DisplayWidth == ScreenWidth && DisplayHeight == ScreenHeight, "display size");
static_assert(DisplayPaletteSize == PaletteSize, "palette size");
static_assert(DisplaySelectedColour == ClrRed, "a selected menu entry is red");

namespace {

int32_t Clamp(int32_t value, int32_t lo, int32_t hi) {
    return value < lo ? lo : value > hi ? hi : value;
}

} // namespace

void RequestPowerOff() {
    Instrument.PowerOffRequest = 1;
}

bool PowerOffRequested() {
    return Instrument.PowerOffRequest != 0;
}

void LatchEvent(InputEvent event) {
    // A second event in the same frame is dropped: the first one stays until the screen consumes
    // it.
    if (Instrument.PendingEvent == EvNone) Instrument.PendingEvent = event;
}

InputEvent PendingBezelEvent() {
    return Instrument.PendingEvent;
}

void SetAltitude(int32_t feet) {
    Instrument.AirData.Altitude = Clamp(feet, AltitudeMin, AltitudeMax);
}

void SetVerticalSpeed(int32_t feetPerMinute) {
    Instrument.AirData.VerticalSpeed =
        int16_t(Clamp(feetPerMinute, VerticalSpeedMin, VerticalSpeedMax));
}

void SetAirspeedReading(int32_t reading) {
    Instrument.AirData.AsiRaw = uint16_t(Clamp(reading, AirspeedReadingMin, AirspeedReadingMax));
}

const uint8_t* DisplayPixels() {
    return Instrument.FrameBuffer;
}

uint32_t PaletteColour(uint8_t index) {
    // Guards the table read, so an index of PaletteSize or more gives 0.
    return index < PaletteSize ? Palette[index] : 0;
}

const char* CurrentScreenName() {
    return ScreenRoutineName(CurrentScreenRoutine());
}

int DisplayTextCount() {
    return ListShownTexts();
}

DisplayText DisplayTextAt(int index) {
    return ShownTextAt(index);
}
