// LOAD DEFAULT SETTINGS?: puts every setting back to its factory value; the calibration stays.
#include "core/graphics/furniture.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

void DefaultSettingsScreen() {
    DrawMenuQuestion("LOAD", "DEFAULT", "SETTINGS?");

    if (Instrument.PendingEvent == EvLeftKey) {
        OpenScreenAt(MiscSetupScreen, 3);
    } else if (Instrument.PendingEvent == EvRightKey) {
        // Loaded at once, so the DONE message already shows the defaults in force.
        ShowDone(MiscSetupScreen, 3);
        LoadDefaultSettings();
    }
    Instrument.PendingEvent = EvNone;
}
