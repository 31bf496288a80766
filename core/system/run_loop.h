// Power-on, the frame and the 100 ms clock: the part of the run loop that needs no window.
#pragma once
#include <cstdint>

#include "core/frontend.h"

extern uint8_t PowerOffRequest; // 1 ends the run loop before its next frame
extern uint8_t TickCount;       // timer ticks; the loop takes the value 1
extern uint8_t BlinkTicks;
extern uint8_t BlinkPhase; // inverted every 11 ticks

// PowerOnSequence, RunFrameSteps, TimerTick, FrameHooks and the lamp colours: see the seam.
