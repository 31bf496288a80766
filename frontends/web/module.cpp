// The instrument as a WebAssembly module for the browser page. The page owns the run loop, the
// clock and every control; this file only hands the core's calls across, turns the frame buffer
// into the RGBA pixels a canvas takes, and answers from the shared tables what a key or the
// wheel does and how a sentence shows in the Communications box.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/frontend.h"
#include "frontends/common/comms_pictures.h"
#include "frontends/common/frame_rgb.h"
#include "frontends/common/key_table.h"

namespace {

uint32_t Rgba[DisplayWidth * DisplayHeight]; // what the canvas shows, bytes R, G, B, A
uint32_t Lamp = LampMaroon;
uint8_t SensorChecked = 1;
char SerialText[64]; // the sentence of the last frame, when it sent one
uint8_t SerialSent = 0;
std::string SerialShown; // that sentence as the Communications box shows it
char KeyName[32];        // the page writes the browser's name of a key here for WebKeyAction
KeyAction KeyAnswer;     // the last WebKeyAction's answer
int WheelRemainder = 0;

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

// The last frame's sentence as a line of the Communications box, UTF-8.
EMSCRIPTEN_KEEPALIVE const char* WebSerialLine() {
    SerialShown = CommsPictureText(SerialText);
    return SerialShown.c_str();
}

EMSCRIPTEN_KEEPALIVE char* WebKeyName() {
    return KeyName;
}

EMSCRIPTEN_KEEPALIVE int WebKeyNameSize() {
    return sizeof KeyName;
}

// What the key named in WebKeyName does with the focus on a control of the given FocusKind:
// the KeyAction's kind; WebKeyEvent and WebKeyStep give the rest of the answer.
EMSCRIPTEN_KEEPALIVE int WebKeyAction(int shortcut, int autoRepeat, int focus) {
    KeyName[sizeof KeyName - 1] = '\0';
    KeyAnswer = ActionForKey(KeyName, shortcut != 0, autoRepeat != 0, FocusKind(focus));
    return KeyAnswer.What;
}

EMSCRIPTEN_KEEPALIVE int WebKeyEvent() {
    return KeyAnswer.Event;
}

EMSCRIPTEN_KEEPALIVE int WebKeyStep() {
    return KeyAnswer.Step;
}

// Knob turns for a wheel movement; fine-grained wheels add up between calls.
EMSCRIPTEN_KEEPALIVE int WebWheelNotches(int delta, int perNotch) {
    return WheelNotches(delta, perNotch, WheelRemainder);
}

EMSCRIPTEN_KEEPALIVE uint32_t WebLamp() {
    return Lamp;
}

EMSCRIPTEN_KEEPALIVE const char* WebScreenName() {
    return CurrentScreenName();
}

} // extern "C"
