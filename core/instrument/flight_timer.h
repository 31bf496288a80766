// The flight timer and the two extra pages of the home screen.
#pragma once
#include <cstdint>

#include "core/base/state.h"

// FlightTimerRecord: core/base/state.h.

void FlightTimerStep();
void TimersPage();
void MaxValuesPage();
