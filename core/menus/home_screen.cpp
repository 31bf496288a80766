// The home screen as a screen: the page it shows and what the bezel does on it. The pages
// themselves are drawn by core/instrument.
#include "core/base/types.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

// Baro setting in thousandths of a millibar; both limits are exclusive.
constexpr uint32_t BaroUpperLimit = 1080250;
constexpr uint32_t BaroLowerLimit = 940250;
constexpr uint32_t BaroStepMb = 1000;
constexpr uint32_t BaroStepInches = 338; // just under 0.01 inHg

void BaroStep(bool up) {
    const uint32_t step = Settings.PressureUnit == PressureInchesHg ? BaroStepInches : BaroStepMb;
    if (up) {
        if (Settings.BaroSetting + step < BaroUpperLimit) Settings.BaroSetting += step;
    } else {
        if (Settings.BaroSetting > BaroLowerLimit + step) Settings.BaroSetting -= step;
    }
    SaveSettings();
}

void OpenMenu() {
    MenuState.Cursor = 0;
    MenuState.EditMode = 0;
    if (Settings.SecurityEnabled == 1) {
        for (uint8_t& digit : CodeDigits) digit = 0;
        CurrentScreen = MenuCodeScreen;
    } else {
        CurrentScreen = MainMenuScreen;
    }
}

} // namespace

void HomeScreen() {
    if (HomePage == HomeFlightDisplay) {
        DrawFlightDisplay();
    } else if (HomePage == HomeTimers) {
        TimersPage();
    } else {
        MaxValuesPage();
    }
    if (PendingEvent == EvNone) return;

    // An unacknowledged alarm takes the first input, whatever it was meant for.
    if ((AlarmActive & AirspeedAlarmBit) != 0 && (AlarmAcknowledged & AirspeedAlarmBit) == 0) {
        AlarmAcknowledged |= AirspeedAlarmBit;
        PendingEvent = EvNone;
    }

    switch (PendingEvent) {
    case EvLeftKey:
        if (HomePage == HomeFlightDisplay || HomePage == HomeTimers) {
            if (Settings.TimerMode == TimerManual) CurrentScreen = FlightConfirmScreen;
        } else {
            ResetMaxAirspeed();
        }
        break;
    case EvRightKey:
        HomePage = HomePage >= HomeMaxValues ? uint8_t(HomeFlightDisplay) : uint8_t(HomePage + 1);
        break;
    case EvKnobPress:
        OpenMenu();
        break;
    case EvKnobUp:
        BaroStep(true);
        break;
    case EvKnobDown:
        BaroStep(false);
        break;
    default:
        break;
    }
    PendingEvent = EvNone;
}
