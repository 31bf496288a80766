// MISC SETUP: the pages that belong to no single instrument.
#include "core/graphics/furniture.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

// Four entries never reach a fifth line, so while the cursor stays in 0..3 ScrollListToCursor
// leaves TopRow at 0.
constexpr uint8_t MiscEntryCount = 4;
constexpr uint8_t MiscLastEntry = MiscEntryCount - 1;
// The order matches the cursor values tested on a knob press below.
const char* const MiscEntryText[MiscEntryCount] = {"BACKLIGHT", "SECURITY SETUP", "INFORMATION",
                                                   "DEFAULT SETTINGS"};

} // namespace

void MiscSetupScreen() {
    ScrollListToCursor();

    DrawHeader("MISC", "SETUP");
    DrawMenuScrollBar(Instrument.MenuState.Cursor, MiscEntryCount);
    for (uint8_t entry = 0; entry < MiscEntryCount; ++entry)
        DrawMenuItem(ListLine(entry), MiscEntryText[entry],
                     entry == Instrument.MenuState.Cursor ? ClrRed : ClrWhite);
    DrawFooter(FooterBack);

    switch (Instrument.PendingEvent) {
    case EvKnobUp:
    case EvKnobDown:
        Instrument.MenuState.Cursor =
            MoveListCursor(Instrument.MenuState.Cursor, Instrument.PendingEvent, MiscLastEntry);
        break;
    case EvKnobPress:
        // BACKLIGHT opens on its mode entry, which is where the cursor already is.
        if (Instrument.MenuState.Cursor == 0) {
            // Only this branch keeps MenuState as it is; the other pages open through OpenScreenAt
            // on row 0.
            SetCurrentScreen(BacklightScreen);
        } else if (Instrument.MenuState.Cursor == 1) {
            OpenScreenAt(SecuritySetupScreen, 0);
        } else if (Instrument.MenuState.Cursor == 2) {
            OpenScreenAt(InfoScreen, 0);
        } else if (Instrument.MenuState.Cursor == 3) {
            OpenScreenAt(DefaultSettingsScreen, 0);
        }
        break;
    case EvLeftKey:
        // Entry 4 of MAIN MENU is MISC SETUP, so going back shows this area again.
        OpenScreenAt(MainMenuScreen, 4);
        break;
    default:
        break;
    }
    // Every event is consumed, handled or not, so it cannot act again on the next frame.
    Instrument.PendingEvent = EvNone;
}
