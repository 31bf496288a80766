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
    const uint32_t step =
        Instrument.Settings.PressureUnit == PressureInchesHg ? BaroStepInches : BaroStepMb;
    if (up) {
        if (Instrument.Settings.BaroSetting + step < BaroUpperLimit)
            Instrument.Settings.BaroSetting += step;
    } else {
        if (Instrument.Settings.BaroSetting > BaroLowerLimit + step)
            Instrument.Settings.BaroSetting -= step;
    }
    SaveSettings();
}

void OpenMenu() {
    Instrument.MenuState.Cursor = 0;
    Instrument.MenuState.EditMode = 0;
    if (Instrument.Settings.SecurityEnabled == 1) {
        for (uint8_t& digit : Instrument.CodeDigits) digit = 0;
        SetCurrentScreen(MenuCodeScreen);
    } else {
        SetCurrentScreen(MainMenuScreen);
    }
}

} // namespace

void HomeScreen() {
    if (Instrument.HomePage == HomeFlightDisplay) {
        DrawFlightDisplay();
    } else if (Instrument.HomePage == HomeTimers) {
        TimersPage();
    } else {
        MaxValuesPage();
    }
    if (Instrument.PendingEvent == EvNone) return;

    // An unacknowledged alarm takes the first input, whatever it was meant for.
    if ((Instrument.AlarmActive & AirspeedAlarmBit) != 0 &&
        (Instrument.AlarmAcknowledged & AirspeedAlarmBit) == 0) {
        Instrument.AlarmAcknowledged |= AirspeedAlarmBit;
        Instrument.PendingEvent = EvNone;
    }

    switch (Instrument.PendingEvent) {
    case EvLeftKey:
        if (Instrument.HomePage == HomeFlightDisplay || Instrument.HomePage == HomeTimers) {
            if (Instrument.Settings.TimerMode == TimerManual) SetCurrentScreen(FlightConfirmScreen);
        } else {
            ResetMaxAirspeed();
        }
        break;
    case EvRightKey:
        Instrument.HomePage = Instrument.HomePage >= HomeMaxValues
                                  ? uint8_t(HomeFlightDisplay)
                                  : uint8_t(Instrument.HomePage + 1);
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
    Instrument.PendingEvent = EvNone;
}
