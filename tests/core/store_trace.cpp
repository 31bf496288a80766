#include "store_trace.h"

#include "core/instrument/settings.h"

uint32_t SaveSettingsCalls;
uint32_t SaveCalibrationCalls;
uint32_t SaveMaxValuesCalls;

void SaveSettings() {
    ++SaveSettingsCalls;
}
void SaveCalibration() {
    ++SaveCalibrationCalls;
}
void SaveMaxValues() {
    ++SaveMaxValuesCalls;
}
