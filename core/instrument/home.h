// The home screen's pages: which one shows, and the flight display drawn piece by piece. The
// screen that shows them and takes the bezel's inputs is HomeScreen (core/menus).
#pragma once
#include <cstdint>

#include "core/base/state.h"

// The pages of the home screen, in the order the right key turns them.
enum HomePageShown : uint8_t { HomeFlightDisplay, HomeTimers, HomeMaxValues };
// Instrument.HomePage holds a HomePageShown.

// The whole flight display: altitude, baro setting, airspeed, the VSI tape when it is on, and
// the sensor error box while the altitude sensor fails.
void DrawFlightDisplay();
void DrawAltitude();
void DrawBaroSetting();
void DrawAirspeed();
void DrawVsiTape();
