// BACKLIGHT: a manual level, or automatic dimming by the light sensor between DIM and BRIGHT.
#include <cstdio>

#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/instrument/settings.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

// Entry indices serve both as Cursor values and as the lines the rows are drawn on; in AUTO the
// cursor walks all four, so the last entry is BRIGHT.
constexpr uint8_t BacklightModeEntry = 0;
constexpr uint8_t ThresholdEntry = 1;
constexpr uint8_t DimEntry = 2;
constexpr uint8_t BrightEntry = 3;
constexpr uint8_t AutoLastEntry = 3;

constexpr uint16_t ThresholdMin = 100;
constexpr uint16_t ThresholdMax = 4000;
// The manual level, DIM and BRIGHT all share these percentage limits and this step.
constexpr uint8_t PercentMin = 10;
constexpr uint8_t PercentMax = 100;
constexpr uint8_t PercentStep = 10;

// The three levels stop at their ends.
uint8_t StepPercent(uint8_t value, InputEvent event) {
    // At 20 a knob - gives 10, since 20 - 10 is not above 10; at 100 a knob + stays at 100.
    return uint8_t(StepStopping(value, event, PercentStep, PercentMin, PercentMax));
}

// Edits the entry under the cursor. The mode arrives reduced to 0 or 1, so toggling the mode
// always stores 0 or 1, whatever value was stored before.
void EditEntry(uint8_t mode, InputEvent event) {
    switch (Instrument.MenuState.Cursor) {
    case BacklightModeEntry:
        Instrument.Settings.BacklightMode = StepOption(mode, event, 1);
        break;
    // With EditStep 1000, 3500 going up gives 4500, which is outside 100..4000, so it lands on
    // 100.
    case ThresholdEntry:
        // THRESHOLD wraps round its range rather than stopping at an end.
        Instrument.Settings.BacklightThreshold =
            uint16_t(StepWrapping(Instrument.Settings.BacklightThreshold, event,
                                  Instrument.MenuState.EditStep, ThresholdMin, ThresholdMax));
        break;
    case DimEntry:
        Instrument.Settings.BacklightDim = StepPercent(Instrument.Settings.BacklightDim, event);
        break;
    case BrightEntry:
        Instrument.Settings.BacklightBright =
            StepPercent(Instrument.Settings.BacklightBright, event);
        break;
    default:
        break;
    }
}

// Outside edit mode the knob sets the level in MANUAL and walks the entries in AUTO.
void Turn(InputEvent event) {
    if (Instrument.Settings.BacklightMode == 0)
        Instrument.Settings.BacklightLevel = StepPercent(Instrument.Settings.BacklightLevel, event);
    else
        Instrument.MenuState.Cursor =
            MoveListCursor(Instrument.MenuState.Cursor, event, AutoLastEntry);
    // Resetting the step here means THRESHOLD always starts at X100 when the cursor reaches it.
    Instrument.MenuState.EditStep = 100;
}

void DrawLevelBar() {
    // Levels 10..100 give a right edge of 23..149, inside the frame that ends at 150; a level of
    // 50 gives 9 + 700 / 10 = 79.
    const uint16_t right = uint16_t(9 + 14 * Instrument.Settings.BacklightLevel / 10);
    FillRect(10, 85, right, 97, ClrRed);
    DrawRect(10, 85, 150, 97, ClrWhite);
}

} // namespace

void BacklightScreen() {
    const uint8_t mode = Instrument.Settings.BacklightMode != 0 ? 1 : 0;
    // Drawn at its raw entry index, since this list has no scrolling.
    DrawMenuRow(BacklightModeEntry, "BACKLIGHT: ", OptionText(BacklightModeText, mode));

    if (mode == 0) {
        DrawHeader("BACKLIGHT", "");
        DrawText(80, 41, "USE THE ROTARY", 8, AlignCentre, ClrWhite);
        DrawText(80, 54, "CONTROL TO ADJUST", 8, AlignCentre, ClrWhite);
        DrawText(80, 67, "THE BACKLIGHT", 8, AlignCentre, ClrWhite);
        DrawLevelBar();
    } else {
        char text[16];
        snprintf(text, sizeof text, "ADC: %d", Instrument.AirData.LightAdc);
        DrawHeader("BACKLIGHT", text);

        snprintf(text, sizeof text, "%d", Instrument.Settings.BacklightThreshold);
        DrawMenuRow(ThresholdEntry, "THRESHOLD: ", text);
        // THRESHOLD is the only entry that uses EditStep.
        if (Instrument.MenuState.Cursor == ThresholdEntry)
            DrawText(134, 104, Instrument.MenuState.EditStep == 100 ? "X100" : "X1000", 8,
                     AlignCentre, ClrWhite);
        snprintf(text, sizeof text, "%d%%", Instrument.Settings.BacklightDim);
        DrawMenuRow(DimEntry, "DIM: ", text);
        snprintf(text, sizeof text, "%d%%", Instrument.Settings.BacklightBright);
        DrawMenuRow(BrightEntry, "BRIGHT: ", text);
    }
    DrawFooter(FooterBack);

    switch (Instrument.PendingEvent) {
    case EvKnobPress:
        ToggleEditMode();
        break;
    case EvKnobUp:
    case EvKnobDown:
        // Turn never moves the cursor in MANUAL, so edit mode there only toggles the mode.
        if (Instrument.MenuState.EditMode == 0)
            Turn(Instrument.PendingEvent);
        else
            EditEntry(mode, Instrument.PendingEvent);
        break;
    case EvRightKey:
        if (Instrument.MenuState.Cursor == ThresholdEntry)
            Instrument.MenuState.EditStep = Instrument.MenuState.EditStep == 100 ? 1000 : 100;
        break;
    case EvLeftKey:
        // Back to MISC SETUP with the cursor on BACKLIGHT, its entry 0.
        OpenScreenAt(MiscSetupScreen, 0);
        break;
    default:
        break;
    }
    // The event is consumed every frame, whether or not a case used it.
    Instrument.PendingEvent = EvNone;
}
