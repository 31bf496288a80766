// Everything a front end (the Qt window, the headless driver, the browser page) may use of the
// instrument. A front end includes this header and no other of the core. The types it shares
// with the core's own layers (bezel events, lamp colours, display size, sensor ranges) live in
// core/base/types.h, the power and frame routines in core/system/run_loop.h and the state
// field by field in core/system/state_fields.h; they come with it.
#pragma once
#include <cstdint>

#include "core/base/types.h"
#include "core/system/run_loop.h"
#include "core/system/state_fields.h"

// --- Power -------------------------------------------------------------------------------------

// PowerOnSequence and FreshProgramState: see core/system/run_loop.h.
// "Off", closing the window, Exit: the run loop ends before its next frame.
void RequestPowerOff();
bool PowerOffRequested();

// --- The frame ---------------------------------------------------------------------------------

// FrameHooks (core/base/types.h), RunFrameSteps, TimerTick and the clock's periods
// ClockBlinkTicks, ClockCountTicks and ClockCycleTicks (core/system/run_loop.h): the frame steps
// up to and including the current screen; the front end then presents, swaps and processes its
// messages.

// --- The bezel ---------------------------------------------------------------------------------

// InputEvent and its codes Ev*: core/base/types.h.

// Latch one bezel event: stored only while none is pending (one per frame); the next frame's
// screen consumes it.
void LatchEvent(InputEvent event);
InputEvent PendingBezelEvent();

// --- Sensors -----------------------------------------------------------------------------------
// Values outside the ranges of core/base/types.h are clamped.

void SetAltitude(int32_t feet);
void SetVerticalSpeed(int32_t feetPerMinute);
void SetAirspeedReading(int32_t reading);

// --- The display -------------------------------------------------------------------------------

// DisplayWidth x DisplayHeight palette indices, row by row from the top left.
const uint8_t* DisplayPixels();
// The colour of a palette index as 0x00RRGGBB; an index past the palette shows black.
uint32_t PaletteColour(uint8_t index);

// --- Snapshots ---------------------------------------------------------------------------------

// The state field by field, a copy of the whole instrument and its check: see
// core/system/state_fields.h. The snapshot file is the front ends' (frontends/common/snapshot.h).

// The current screen routine's name as written in the code ("HomeScreen").
const char* CurrentScreenName();

// --- The display's text ------------------------------------------------------------------------
// The strings the current frame shows, kept as the screen draws them, for tests, the driver's
// `text` command and a text alternative of the display.

// DisplayText and its limits DisplaySelectedColour, DisplayTextCapacity, DisplayTextMaxLength:
// core/base/types.h.

// Takes the list of the texts the display shows now, in reading order (top to bottom, then left
// to right), and returns how many there are; DisplayTextAt reads that list (index 0..count-1).
// A text is listed only while every pixel of its ink is still in its colour and its box is not
// all that colour: a text later covered, wholly or in part, by a fill, a line, a picture or
// another text is not. The list starts afresh with every frame (ClearFrame). A text drawn twice
// at the same place in the same font is listed once. Texts drawn after DisplayTextCapacity in one
// frame are not listed; the characters past DisplayTextMaxLength of a text are left off.
int DisplayTextCount();
DisplayText DisplayTextAt(int index);
