// Nothing is stored: every power-on loads the defaults. The call points are kept so that a
// persistent store can be added behind them. Alone in this file, so that a program that defines
// the hooks itself (the core's tests count the calls) links its own instead of these.
#include "core/instrument/settings.h"

void SaveSettings() {}
void SaveCalibration() {}
void SaveMaxValues() {}
