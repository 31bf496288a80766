// Power-on, the frame and the 100 ms clock: the part of the run loop that needs no window. The
// seam (core/frontend.h) hands these routines to the front ends.
#pragma once
#include <cstdint>

#include "core/base/types.h"

// "On": every setting, calibration, alarm, pending input and the flight timer to power-on state.
// Clears a pending power-off request.
void PowerOnSequence();
// The calling thread's instrument as a newly started program has it, switched off: every byte
// of its state zero, the home screen current. A run from here goes as on a new program.
void FreshInstrument();
// A fresh instrument, then the power-on state itself.
void FreshProgramState();

// The frame steps up to and including the current screen: lamp, altitude sensor, serial
// sentence, airspeed, timer tick, clear, screen. The front end then presents, swaps and
// processes its messages.
void RunFrameSteps(const FrameHooks& hooks);

// One 100 ms tick of the clock: blink phase and the tick handed to the run loop.
void TimerTick();
