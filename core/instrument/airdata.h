// Live measurements, the computed airspeed and the airspeed alarm.
#pragma once
#include <cstdint>

#include "core/base/state.h"

// AirDataRecord: core/base/state.h.

constexpr uint32_t AirspeedAlarmBit = 1u << 0;

void UpdateAirspeed();
