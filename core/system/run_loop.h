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
