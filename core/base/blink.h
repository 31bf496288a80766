// The blink phase every blinking element of the display reads; the clock (core/system) turns it.
#pragma once
#include <cstdint>

extern uint8_t BlinkPhase; // 0 or 1, inverted every 11 ticks
