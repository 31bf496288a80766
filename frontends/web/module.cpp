// The instrument as a WebAssembly module for the browser page. The page owns the run loop, the
// clock and every control; this file only hands the core's calls across and turns the frame
// buffer into the RGBA pixels a canvas takes.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>

#include "core/frontend.h"
#include "frontends/common/frame_rgb.h"

namespace {

uint32_t Rgba[DisplayWidth * DisplayHeight]; // what the canvas shows, bytes R, G, B, A
uint32_t Lamp = LampMaroon;
uint8_t SensorChecked = 1;
char SerialText[64]; // the sentence of the last frame, when it sent one
uint8_t SerialSent = 0;

void HookSetLamp(void*, uint32_t rgb) {
    Lamp = rgb;
}

uint8_t HookSensor(void*) {
    return SensorChecked;
}

void HookSerial(void*, const char* line) {
    strncpy(SerialText, line, sizeof SerialText - 1);
    SerialText[sizeof SerialText - 1] = '\0';
    SerialSent = 1;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebPowerOn() {
    PowerOnSequence();
}

EMSCRIPTEN_KEEPALIVE void WebRequestPowerOff() {
    RequestPowerOff();
}

EMSCRIPTEN_KEEPALIVE int WebPowerOffRequested() {
    return PowerOffRequested() ? 1 : 0;
}

// One frame up to its screen, then the frame in canvas colours. Returns 1 when the frame sent
// a serial sentence (WebSerialLine).
EMSCRIPTEN_KEEPALIVE int WebFrame(int altitudeSensorChecked) {
    SensorChecked = altitudeSensorChecked ? 1 : 0;
    SerialSent = 0;
    const FrameHooks hooks = {nullptr, HookSetLamp, HookSensor, HookSerial};
    RunFrameSteps(hooks);
    // The desktop panel's own expansion: the byte order a canvas takes is the one GL takes.
    ExpandFrameToRgba(DisplayPixels(), Rgba);
    return SerialSent;
}

EMSCRIPTEN_KEEPALIVE void WebTimerTick() {
    TimerTick();
}

EMSCRIPTEN_KEEPALIVE void WebLatch(int event) {
    if (event >= EvLeftKey && event <= EvKnobDown) LatchEvent(InputEvent(event));
}

EMSCRIPTEN_KEEPALIVE int WebPendingEvent() {
    return PendingBezelEvent();
}

EMSCRIPTEN_KEEPALIVE void WebSetAltitude(int feet) {
    SetAltitude(feet);
}

EMSCRIPTEN_KEEPALIVE void WebSetVerticalSpeed(int feetPerMinute) {
    SetVerticalSpeed(feetPerMinute);
}

EMSCRIPTEN_KEEPALIVE void WebSetAirspeedReading(int reading) {
    SetAirspeedReading(reading);
}

EMSCRIPTEN_KEEPALIVE const uint32_t* WebFramePixels() {
    return Rgba;
}

EMSCRIPTEN_KEEPALIVE const char* WebSerialLine() {
    return SerialText;
}

EMSCRIPTEN_KEEPALIVE uint32_t WebLamp() {
    return Lamp;
}

EMSCRIPTEN_KEEPALIVE const char* WebScreenName() {
    return CurrentScreenName();
}

// A real trap, for the page's own test of what it shows when the module fails.
EMSCRIPTEN_KEEPALIVE void WebTrap() {
    __builtin_trap();
}

} // extern "C"
