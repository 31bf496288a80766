// The core's store hooks as the tests see them: each counts its calls, so that the points where
// the records would be stored can be checked. They take the place of the instrument's own hooks,
// which store nothing, when the tests are linked.
#pragma once
#include <cstdint>

extern uint32_t SaveSettingsCalls;
extern uint32_t SaveCalibrationCalls;
extern uint32_t SaveMaxValuesCalls;
