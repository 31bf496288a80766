/*
 * Each call of one of the three store hooks adds one to that hook's counter for the calling
 * thread; the hooks do nothing else.
 */
#include "store_trace.h"

#include "core/instrument/settings.h"

thread_local uint32_t SaveSettingsCalls;
thread_local uint32_t SaveCalibrationCalls;
thread_local uint32_t SaveMaxValuesCalls;

void SaveSettings() {
    ++SaveSettingsCalls;
}
void SaveCalibration() {
    ++SaveCalibrationCalls;
}
void SaveMaxValues() {
    ++SaveMaxValuesCalls;
}
