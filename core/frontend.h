// Everything a front end (the Qt window, the headless driver, the browser page) may use of the
// instrument. A front end includes this header and no other of the core; the instrument's own
// headers include it for the types they share with it.
#pragma once
#include <cstdint>

// --- Power -------------------------------------------------------------------------------------

// "On": every setting, calibration, alarm, pending input and the flight timer to power-on state.
// Clears a pending power-off request.
void PowerOnSequence();
// Everything of the instrument that power-on keeps (the home page, menu positions, the air
// data, the clock's phase, the last sentence, the frame) as a freshly started program has it,
// then the power-on state itself: a run from here goes as on a new program.
void FreshProgramState();
// "Off", closing the window, Exit: the run loop ends before its next frame.
void RequestPowerOff();
bool PowerOffRequested();

// --- The frame ---------------------------------------------------------------------------------

constexpr uint32_t LampRed = 0xFF0000;    // an unacknowledged alarm
constexpr uint32_t LampMaroon = 0x800000; // no alarm showing

// What a frame needs of the front end it runs in.
struct FrameHooks {
    void* Context;
    void (*SetLamp)(void* context, uint32_t rgb);
    uint8_t (*AltitudeSensorChecked)(void* context);
    void (*AddSerialLine)(void* context, const char* line);
};

// The frame steps up to and including the current screen: lamp, altitude sensor, serial
// sentence, airspeed, timer tick, clear, screen. The front end then presents, swaps and
// processes its messages.
void RunFrameSteps(const FrameHooks& hooks);

// One 100 ms tick of the clock: blink phase and the tick handed to the run loop.
void TimerTick();
// The clock's two counters: the blink phase turns over every ClockBlinkTicks ticks (so it
// repeats every twice that), the count handed to the run loop runs through ClockCountTicks
// values. Untouched by frames, the clock comes back to where it was after ClockCycleTicks.
constexpr uint32_t ClockBlinkTicks = 11;
constexpr uint32_t ClockCountTicks = 20;
constexpr uint32_t ClockCycleTicks = [] {
    uint32_t a = 2 * ClockBlinkTicks, b = ClockCountTicks;
    while (b != 0) {
        const uint32_t rest = a % b;
        a = b;
        b = rest;
    }
    return 2 * ClockBlinkTicks / a * ClockCountTicks; // their least common multiple
}();

// --- The bezel ---------------------------------------------------------------------------------

typedef uint8_t InputEvent;
constexpr InputEvent EvNone = 0;
constexpr InputEvent EvLeftKey = 1;
constexpr InputEvent EvRightKey = 2;
constexpr InputEvent EvKnobPress = 3;
constexpr InputEvent EvKnobUp = 4;
constexpr InputEvent EvKnobDown = 5;

// Latch one bezel event: stored only while none is pending (one per frame); the next frame's
// screen consumes it.
void LatchEvent(InputEvent event);
InputEvent PendingBezelEvent();

// --- Sensors -----------------------------------------------------------------------------------
// The ranges of the window's scroll bars; values outside are clamped.

constexpr int32_t AltitudeMin = 0; // ft
constexpr int32_t AltitudeMax = 65535;
constexpr int32_t VerticalSpeedMin = -6000; // ft/min
constexpr int32_t VerticalSpeedMax = 6000;
constexpr int32_t AirspeedReadingMin = 0; // raw sensor reading
constexpr int32_t AirspeedReadingMax = 4096;

void SetAltitude(int32_t feet);
void SetVerticalSpeed(int32_t feetPerMinute);
void SetAirspeedReading(int32_t reading);

// --- The display -------------------------------------------------------------------------------

constexpr int DisplayWidth = 160;
constexpr int DisplayHeight = 120;
constexpr int DisplayPaletteSize = 246;

// DisplayWidth x DisplayHeight palette indices, row by row from the top left.
const uint8_t* DisplayPixels();
// The colour of a palette index as 0x00RRGGBB; an index past the palette shows black.
uint32_t PaletteColour(uint8_t index);

// The current screen routine's name as written in the code ("HomeScreen").
const char* CurrentScreenName();

// --- The display's text ------------------------------------------------------------------------
// The strings the current frame shows, kept as the screen draws them, for tests, the driver's
// `text` command and a text alternative of the display.

constexpr uint8_t DisplaySelectedColour = 9; // red: the selected entry of a menu
constexpr int DisplayTextCapacity = 64;      // texts kept per frame: more than any screen draws
constexpr int DisplayTextMaxLength = 47;     // characters kept of one text

// One text as it shows: X, Y the top left of its box (X where its first glyph cell starts),
// Width and Height the box (the last cell's blank column included, the font's cell height),
// Font the FontId it was drawn in (8..34), Colour its palette index.
struct DisplayText {
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    uint8_t Font;
    uint8_t Colour;
    char Text[DisplayTextMaxLength + 1];
};

// Takes the list of the texts the display shows now, in reading order (top to bottom, then left
// to right), and returns how many there are; DisplayTextAt reads that list (index 0..count-1).
// A text is listed only while every pixel of its ink is still in its colour and its box is not
// all that colour: a text later covered, wholly or in part, by a fill, a line, a picture or
// another text is not. The list starts afresh with every frame (ClearFrame). A text drawn twice
// at the same place in the same font is listed once. Texts drawn after DisplayTextCapacity in one
// frame are not listed; the characters past DisplayTextMaxLength of a text are left off.
int DisplayTextCount();
DisplayText DisplayTextAt(int index);
