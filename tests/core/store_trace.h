// The core's store hooks as the tests see them: each counts its calls, so that the points where
// the records would be stored can be checked. They take the place of the instrument's own hooks,
// which store nothing, when the tests are linked. Each thread counts its own instrument.
#pragma once
#include <cstdint>

extern thread_local uint32_t SaveSettingsCalls;
extern thread_local uint32_t SaveCalibrationCalls;
extern thread_local uint32_t SaveMaxValuesCalls;
