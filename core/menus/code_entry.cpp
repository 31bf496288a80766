/*
 * Draws one frame of a four-digit code entry and turns the pending event into an outcome: the knob
 * steps the digit under the cursor, a press moves to the next digit or submits on the last, and
 * the left key leaves. CodeValue and ClearCodeDigits read and reset the same
 * Instrument.CodeDigits, and MenuState.Cursor selects the digit being edited.
 */
#include "core/menus/code_entry.h"

#include <cstdio>

#include "core/graphics/framebuffer.h"
#include "core/graphics/text.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

constexpr uint8_t CodeLength = 4;

} // namespace

uint16_t CodeValue() {
    // Digits 0, 4, 2, 7 give 427.
    return uint16_t(1000 * Instrument.CodeDigits[0] + 100 * Instrument.CodeDigits[1] +
                    10 * Instrument.CodeDigits[2] + Instrument.CodeDigits[3]);
}

void ClearCodeDigits() {
    for (uint8_t i = 0; i < CodeLength; ++i) Instrument.CodeDigits[i] = 0;
}

CodeEntryOutcome CodeEntry(const char* prompt, FooterKind footer) {
    DrawHeader("SECURITY", "CODE");
    DrawText(80, 30, prompt, 8, AlignCentre, ClrWhite);
    DrawText(80, 45, "CODE", 8, AlignCentre, ClrWhite);
    // The digits are never masked: the bezel has no way to go back and check one.
    for (uint8_t i = 0; i < CodeLength; ++i) {
        char text[4];
        snprintf(text, sizeof text, "%d", Instrument.CodeDigits[i]);
        // The four digits are centred at x = 50, 70, 90 and 110.
        DrawText(uint16_t(50 + 20 * i), 61, text, 20, AlignCentre,
                 i == Instrument.MenuState.Cursor ? ClrRed : ClrWhite);
    }
    DrawFooter(footer);

    // A Cursor past the last digit (left over from elsewhere) edits nothing and submits.
    const uint8_t at = Instrument.MenuState.Cursor;
    CodeEntryOutcome outcome = CodeEntryBusy;
    switch (Instrument.PendingEvent) {
    case EvKnobUp:
    case EvKnobDown:
        if (at < CodeLength)
            Instrument.CodeDigits[at] =
                StepOption(Instrument.CodeDigits[at], Instrument.PendingEvent, 9);
        break;
    case EvKnobPress:
        // Cursor 0..2 moves to the next digit; 3, or any leftover value past it, submits.
        if (at < CodeLength - 1)
            Instrument.MenuState.Cursor = at + 1;
        else
            outcome = CodeEntrySubmit;
        break;
    case EvLeftKey:
        outcome = CodeEntryLeave;
        break;
    default:
        break;
    }
    Instrument.PendingEvent = EvNone;
    return outcome;
}
