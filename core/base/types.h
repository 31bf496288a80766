// The types and constants every layer of the core shares with the front ends: the bezel events,
// the lamp colours, the display's size and the sensors' ranges. The lowest header of the core:
// it includes nothing of it.
#pragma once
#include <cstdint>

// --- The bezel ---------------------------------------------------------------------------------

typedef uint8_t InputEvent;
constexpr InputEvent EvNone = 0;
constexpr InputEvent EvLeftKey = 1;
constexpr InputEvent EvRightKey = 2;
constexpr InputEvent EvKnobPress = 3;
constexpr InputEvent EvKnobUp = 4;
constexpr InputEvent EvKnobDown = 5;

// --- The lamp ----------------------------------------------------------------------------------

constexpr uint32_t LampRed = 0xFF0000;    // an unacknowledged alarm
constexpr uint32_t LampMaroon = 0x800000; // no alarm showing

// --- Sensors -----------------------------------------------------------------------------------
// The ranges of the window's scroll bars; values outside are clamped.

constexpr int32_t AltitudeMin = 0; // ft
constexpr int32_t AltitudeMax = 65535;
constexpr int32_t VerticalSpeedMin = -6000; // ft/min
constexpr int32_t VerticalSpeedMax = 6000;
constexpr int32_t AirspeedReadingMin = 0; // raw sensor reading
constexpr int32_t AirspeedReadingMax = 4096;

// --- The display -------------------------------------------------------------------------------

constexpr int DisplayWidth = 160;
constexpr int DisplayHeight = 120;
constexpr int DisplayPaletteSize = 246;

// --- The frame ---------------------------------------------------------------------------------

// What a frame needs of the front end it runs in.
struct FrameHooks {
    void* Context;
    void (*SetLamp)(void* context, uint32_t rgb);
    uint8_t (*AltitudeSensorChecked)(void* context);
    void (*AddSerialLine)(void* context, const char* line);
};

// --- The display's text ------------------------------------------------------------------------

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
