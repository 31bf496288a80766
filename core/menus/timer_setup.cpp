// TIMERS SETUP: how the flight timer starts and stops, and the take-off airspeed for DETECT.
#include <cstdio>

#include "core/graphics/furniture.h"
#include "core/instrument/settings.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

constexpr int TakeoffSpeedTop = 500;

// T/O AIRSPEED wraps over 0..500: a click that would leave the range lands on the other end,
// whatever the step.
void StepTakeoffSpeed(InputEvent event) {
    Instrument.Settings.TakeoffSpeed =
        uint16_t(StepWrapping(Instrument.Settings.TakeoffSpeed, event,
                              Instrument.MenuState.EditStep, 0, TakeoffSpeedTop));
}

} // namespace

void TimerSetupScreen() {
    const bool detect = Instrument.Settings.TimerMode == TimerDetect;
    DrawHeader("TIMERS", "SETUP");
    DrawMenuRow(0, "FLIGHT: ", OptionText(TimerModeText, Instrument.Settings.TimerMode));
    if (detect) {
        char speed[8];
        snprintf(speed, sizeof speed, "%u", unsigned(Instrument.Settings.TakeoffSpeed));
        DrawMenuRow(1, "T/O AIRSPEED: ", speed);
        DrawStepIndicator(1);
        DrawMenuScrollBar(Instrument.MenuState.Cursor, 2);
    } else {
        DrawMenuScrollBar(Instrument.MenuState.Cursor, 1);
    }
    DrawFooter(FooterBack);

    const InputEvent event = Instrument.PendingEvent;
    if (event == EvKnobPress) {
        ToggleEditMode();
    } else if (IsKnobTurn(event) && Instrument.MenuState.EditMode == 0) {
        // The second entry exists only in DETECT; with one entry the cursor stays on it.
        if (Instrument.MenuState.Cursor == 0)
            Instrument.MenuState.Cursor = detect ? 1 : 0;
        else if (event == EvKnobDown || detect)
            Instrument.MenuState.Cursor = 0;
        Instrument.MenuState.EditStep = 1;
    } else if (IsKnobTurn(event)) {
        if (Instrument.MenuState.Cursor == 0)
            Instrument.Settings.TimerMode = StepOption(Instrument.Settings.TimerMode, event, 1);
        else
            StepTakeoffSpeed(event);
    } else if (event == EvRightKey) {
        Instrument.MenuState.EditStep = NextEditStep(Instrument.MenuState.EditStep, 100);
    } else if (event == EvLeftKey) {
        OpenScreenAt(MainMenuScreen, 3);
    }
    Instrument.PendingEvent = EvNone;
}
