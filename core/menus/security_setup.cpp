// SECURITY SETUP: the lock's switch, and the way into a code change while it is on.
#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/instrument/settings.h"
#include "core/menus/code_entry.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

// Draws SECURITY SETUP from the settings and then handles this frame's event against the state it
// just drew.
void SecuritySetupScreen() {
    ScrollListToCursor();
    // Any nonzero SecurityEnabled counts as on, so enabled is exactly 0 or 1 for OptionText and
    // StepOption.
    const uint8_t enabled = Instrument.Settings.SecurityEnabled != 0 ? 1 : 0;

    DrawHeader("SECURITY", "SETUP");
    DrawMenuRow(ListLine(0), "SECURITY: ", OptionText(OnOffText, enabled));
    // CHANGE CODE is drawn only while security is on, which matches ListLength's 2 entries then
    // and 1 otherwise.
    if (enabled)
        DrawMenuItem(ListLine(1), "CHANGE CODE",
                     Instrument.MenuState.Cursor == 1 ? ClrRed : ClrWhite);
    DrawFooter(FooterBack);

    switch (Instrument.PendingEvent) {
    case EvKnobPress:
        if (Instrument.MenuState.Cursor == 0) {
            ToggleEditMode();
        } else if (Instrument.MenuState.Cursor == 1) {
            // The code change starts with empty digits and Cursor 0, because the code screens keep
            // the digit position in Cursor; ReturnScreen records this screen.
            ClearCodeDigits();
            Instrument.MenuState.Cursor = 0;
            SetCurrentScreen(SetupCodeScreen);
            Instrument.ReturnScreen = ScreenIndex(SecuritySetupScreen);
        }
        break;
    case EvKnobUp:
    case EvKnobDown:
        // Security off leaves a single entry, so the cursor has nowhere to go.
        if (Instrument.MenuState.EditMode == 1)
            Instrument.Settings.SecurityEnabled = StepOption(enabled, Instrument.PendingEvent, 1);
        else if (enabled)
            Instrument.MenuState.Cursor = Instrument.MenuState.Cursor == 0 ? 1 : 0;
        break;
    case EvLeftKey:
        // LEFT returns to MISC SETUP with its row 1 selected.
        OpenScreenAt(MiscSetupScreen, 1);
        break;
    default:
        break;
    }
    // The event is consumed every frame, whether or not a case used it, so it is never handled
    // twice.
    Instrument.PendingEvent = EvNone;
}
