// The home screen's flight display.
#pragma once
#include <cstdint>

// The pages of the home screen, in the order the right key turns them.
enum HomePageShown : uint8_t { HomeFlightDisplay, HomeTimers, HomeMaxValues };
extern uint8_t HomePage; // a HomePageShown

void DrawAltitude();
void DrawBaroSetting();
void DrawAirspeed();
void DrawVsiTape();
