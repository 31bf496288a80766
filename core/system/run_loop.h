// Power-on, the frame and the 100 ms clock: the part of the run loop that needs no window. The
// seam (core/frontend.h) hands these routines to the front ends.
#pragma once
#include <cstdint>

#include "core/base/blink.h"
#include "core/base/types.h"

extern uint8_t PowerOffRequest; // 1 ends the run loop before its next frame
extern uint8_t TickCount;       // timer ticks; the loop takes the value 1
extern uint8_t BlinkTicks;
// BlinkPhase: core/base/blink.h.

// "On": every setting, calibration, alarm, pending input and the flight timer to power-on state.
// Clears a pending power-off request.
void PowerOnSequence();
// Everything of the instrument that power-on keeps (the home page, menu positions, the air
// data, the clock's phase, the last sentence, the frame) as a freshly started program has it,
// then the power-on state itself: a run from here goes as on a new program.
void FreshProgramState();

// The frame steps up to and including the current screen: lamp, altitude sensor, serial
// sentence, airspeed, timer tick, clear, screen. The front end then presents, swaps and
// processes its messages.
void RunFrameSteps(const FrameHooks& hooks);

// One 100 ms tick of the clock: blink phase and the tick handed to the run loop.
void TimerTick();
