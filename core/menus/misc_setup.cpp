// MISC SETUP: the pages that belong to no single instrument.
#include "core/graphics/furniture.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

constexpr uint8_t MiscEntryCount = 4;
constexpr uint8_t MiscLastEntry = MiscEntryCount - 1;
const char* const MiscEntryText[MiscEntryCount] = {"BACKLIGHT", "SECURITY SETUP", "INFORMATION",
                                                   "DEFAULT SETTINGS"};

} // namespace

void MiscSetupScreen() {
    ScrollListToCursor();

    DrawHeader("MISC", "SETUP");
    DrawMenuScrollBar(MenuState.Cursor, MiscEntryCount);
    for (uint8_t entry = 0; entry < MiscEntryCount; ++entry)
        DrawMenuItem(ListLine(entry), MiscEntryText[entry],
                     entry == MenuState.Cursor ? ClrRed : ClrWhite);
    DrawFooter(FooterBack);

    switch (PendingEvent) {
    case EvKnobUp:
    case EvKnobDown:
        MenuState.Cursor = MoveListCursor(MenuState.Cursor, PendingEvent, MiscLastEntry);
        break;
    case EvKnobPress:
        // BACKLIGHT opens on its mode entry, which is where the cursor already is.
        if (MenuState.Cursor == 0) {
            CurrentScreen = BacklightScreen;
        } else if (MenuState.Cursor == 1) {
            OpenScreenAt(SecuritySetupScreen, 0);
        } else if (MenuState.Cursor == 2) {
            OpenScreenAt(InfoScreen, 0);
        } else if (MenuState.Cursor == 3) {
            OpenScreenAt(DefaultSettingsScreen, 0);
        }
        break;
    case EvLeftKey:
        OpenScreenAt(MainMenuScreen, 4);
        break;
    default:
        break;
    }
    PendingEvent = EvNone;
}
