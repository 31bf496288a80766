// VSI SETUP: the vertical-speed tape, its unit and full scale, and the vertical-speed
// calibration.
#include <cstdio>

#include "core/graphics/furniture.h"
#include "core/instrument/settings.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

constexpr uint8_t VsiLastEntry = 3;

constexpr uint8_t VsiCalEntry = 3;

const OptionEntry VsiOptions[] = {
    {0, &SettingsRecord::VsiDisplay, 1},
    {1, &SettingsRecord::VsiUnit, 1},
    {2, &SettingsRecord::VsiScale, 2},
};

void EditVsiEntry(InputEvent event) {
    if (StepOptionEntry(VsiOptions, Instrument.MenuState.Cursor, event)) return;
    // VSI CAL moves by 1 (this list has no edit step) and stops at its limits.
    if (Instrument.MenuState.Cursor == VsiCalEntry)
        Instrument.Calibration.VsiCal =
            uint8_t(StepStopping(Instrument.Calibration.VsiCal, event, 1, 50, 150));
}

} // namespace

void VsiSetupScreen() {
    ScrollListToCursor();
    DrawHeader("VSI", "SETUP");

    // The scale keeps its index when the unit changes: "2000ft/min" becomes "10m/s".
    const bool metresPerSecond = OptionIndex(VsiUnitText, Instrument.Settings.VsiUnit) == 1;
    char cal[8];
    snprintf(cal, sizeof cal, "%d%%", int(Instrument.Calibration.VsiCal));
    DrawMenuRow(ListLine(0),
                "VSI DISPLAY: ", OptionText(OnOffText, Instrument.Settings.VsiDisplay));
    DrawMenuRow(ListLine(1), "VSI UNIT: ", OptionText(VsiUnitText, Instrument.Settings.VsiUnit));
    DrawMenuRow(ListLine(2), "SCALE: ",
                metresPerSecond ? OptionText(VsiScaleMsText, Instrument.Settings.VsiScale)
                                : OptionText(VsiScaleFeetText, Instrument.Settings.VsiScale));
    DrawMenuRow(ListLine(3), "VSI CAL: ", cal);
    DrawMenuScrollBar(Instrument.MenuState.Cursor, 4);
    DrawFooter(FooterBack);

    const InputEvent event = Instrument.PendingEvent;
    if (event == EvKnobPress) {
        ToggleEditMode();
    } else if (IsKnobTurn(event) && Instrument.MenuState.EditMode == 0) {
        Instrument.MenuState.Cursor =
            MoveListCursor(Instrument.MenuState.Cursor, event, VsiLastEntry);
    } else if (IsKnobTurn(event)) {
        EditVsiEntry(event);
    } else if (event == EvLeftKey) {
        LeaveCalibratingList(1);
    }
    Instrument.PendingEvent = EvNone;
}
