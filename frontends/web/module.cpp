// The instrument as a WebAssembly module for the browser page. The page owns the run loop, the
// clock and every control; this file only hands the core's calls across, turns the frame buffer
// into the RGBA pixels a canvas takes, and answers from the shared tables what a key or the
// wheel does, how a sentence shows in the Communications box and which texts the display shows.
// Every input passes the page's recorder on its way in (page_tools.cpp).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/frontend.h"
#include "frontends/common/comms_pictures.h"
#include "frontends/common/frame_rgb.h"
#include "frontends/common/key_table.h"
#include "frontends/web/page_tools.h"

namespace {

uint32_t Rgba[DisplayWidth * DisplayHeight]; // what the canvas shows, bytes R, G, B, A
uint32_t Lamp = LampMaroon;
uint8_t SensorChecked = 1;
char SerialText[64]; // the sentence of the last frame, when it sent one
uint8_t SerialSent = 0;
std::string SerialShown; // that sentence as the Communications box shows it
std::string TextsShown;  // the display's texts, one a line (WebDisplayTexts)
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
    PageRecorder().PowerOn();
    PowerOnSequence();
}

EMSCRIPTEN_KEEPALIVE void WebRequestPowerOff() {
    PageRecorder().PowerOff();
    RequestPowerOff();
}

// A "fresh" line: the instrument as a newly started program has it, switched off, its frame
// shown and its lamp dark; a recording being made carries it.
EMSCRIPTEN_KEEPALIVE void WebFresh() {
    PageRecorder().Fresh();
    FreshInstrument();
    Lamp = LampMaroon;
    ExpandFrameToRgba(DisplayPixels(), Rgba);
}

EMSCRIPTEN_KEEPALIVE int WebPowerOffRequested() {
    return PowerOffRequested() ? 1 : 0;
}

// One frame up to its screen, then the frame in canvas colours. Returns 1 when the frame sent
// a serial sentence (WebSerialLine).
EMSCRIPTEN_KEEPALIVE int WebFrame(int altitudeSensorChecked) {
    SensorChecked = altitudeSensorChecked ? 1 : 0;
    SerialSent = 0;
    PageRecorder().Frame();
    const FrameHooks hooks = {nullptr, HookSetLamp, HookSensor, HookSerial};
    RunFrameSteps(hooks);
    // The desktop panel's own expansion: the byte order a canvas takes is the one GL takes.
    ExpandFrameToRgba(DisplayPixels(), Rgba);
    return SerialSent;
}

EMSCRIPTEN_KEEPALIVE void WebTimerTick() {
    PageRecorder().Tick();
    TimerTick();
}

EMSCRIPTEN_KEEPALIVE void WebLatch(int event) {
    if (event < EvLeftKey || event > EvKnobDown) return;
    PageRecorder().Latch(InputEvent(event));
    LatchEvent(InputEvent(event));
}

// The "Altitude Sensor" check box changed (each frame also reads it, see WebFrame).
EMSCRIPTEN_KEEPALIVE void WebSetAltitudeSensor(int checked) {
    PageRecorder().AltitudeSensor(checked != 0);
    SensorChecked = checked ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int WebPendingEvent() {
    return PendingBezelEvent();
}

EMSCRIPTEN_KEEPALIVE void WebSetAltitude(int feet) {
    PageRecorder().Altitude(feet);
    SetAltitude(feet);
}

EMSCRIPTEN_KEEPALIVE void WebSetVerticalSpeed(int feetPerMinute) {
    PageRecorder().VerticalSpeed(feetPerMinute);
    SetVerticalSpeed(feetPerMinute);
}

EMSCRIPTEN_KEEPALIVE void WebSetAirspeedReading(int reading) {
    PageRecorder().AirspeedReading(reading);
    SetAirspeedReading(reading);
}

// The instrument's frame as it is now into the canvas colours, for a loaded state shown while
// switched off.
EMSCRIPTEN_KEEPALIVE void WebShowFrame() {
    ExpandFrameToRgba(DisplayPixels(), Rgba);
}

EMSCRIPTEN_KEEPALIVE const uint32_t* WebFramePixels() {
    return Rgba;
}

// The last frame's sentence as a line of the Communications box, UTF-8.
EMSCRIPTEN_KEEPALIVE const char* WebSerialLine() {
    SerialShown = CommsPictureText(SerialText);
    return SerialShown.c_str();
}

// The texts the display shows now, in reading order, one a line: the display's text
// alternative, the same texts the driver's `text` command writes.
EMSCRIPTEN_KEEPALIVE const char* WebDisplayTexts() {
    TextsShown.clear();
    const int count = DisplayTextCount();
    for (int i = 0; i < count; ++i) {
        TextsShown += DisplayTextAt(i).Text;
        TextsShown += '\n';
    }
    return TextsShown.c_str();
}

// Whether that sentence ended with a carriage return, which its shown line leaves off (saved,
// the line gets it back).
EMSCRIPTEN_KEEPALIVE int WebSerialEndsWithReturn() {
    const size_t length = strlen(SerialText);
    return length > 0 && SerialText[length - 1] == '\r' ? 1 : 0;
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
