// The security lock in front of the main menu and the three steps of a code change.
#include "core/graphics/furniture.h"
#include "core/instrument/settings.h"
#include "core/menus/code_entry.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

// Opens the lock whatever code is stored, for a pilot who has forgotten his own.
constexpr uint16_t MasterCode = 8359;

bool CodeAccepted(uint16_t value) {
    return value == Instrument.Settings.SecurityCode || value == MasterCode;
}

void ShowCodeResult(uint16_t outcome, ScreenHandler back) {
    Instrument.PendingCode = outcome;
    SetCurrentScreen(CodeResultScreen);
    Instrument.ReturnScreen = ScreenIndex(back);
}

// BACK from any step of a code change: SECURITY SETUP with CHANGE CODE selected.
void LeaveCodeChange() {
    OpenScreenAt(SecuritySetupScreen, 1);
}

void StartNextCode(ScreenHandler next) {
    ClearCodeDigits();
    Instrument.MenuState.Cursor = 0;
    SetCurrentScreen(next);
}

} // namespace

void MenuCodeScreen() {
    const CodeEntryOutcome outcome = CodeEntry("ENTER SECURITY", FooterExit);
    if (outcome == CodeEntrySubmit) {
        // A refused code goes home with its digits as entered; the next knob press there
        // clears them.
        if (CodeAccepted(CodeValue()))
            StartNextCode(MainMenuScreen);
        else
            ShowCodeResult(0, HomeScreen);
    } else if (outcome == CodeEntryLeave) {
        SetCurrentScreen(HomeScreen);
    }
}

void SetupCodeScreen() {
    const CodeEntryOutcome outcome = CodeEntry("ENTER SECURITY", FooterBack);
    if (outcome == CodeEntrySubmit) {
        if (CodeAccepted(CodeValue())) {
            StartNextCode(NewCodeScreen);
        } else {
            Instrument.MenuState.Cursor = 1;
            ShowCodeResult(0, SecuritySetupScreen);
        }
    } else if (outcome == CodeEntryLeave) {
        LeaveCodeChange();
    }
}

void NewCodeScreen() {
    const CodeEntryOutcome outcome = CodeEntry("ENTER NEW", FooterBack);
    if (outcome == CodeEntrySubmit) {
        Instrument.PendingCode = CodeValue();
        StartNextCode(ConfirmCodeScreen);
    } else if (outcome == CodeEntryLeave) {
        LeaveCodeChange();
    }
}

void ConfirmCodeScreen() {
    const CodeEntryOutcome outcome = CodeEntry("CONFIRM NEW", FooterBack);
    if (outcome == CodeEntrySubmit) {
        uint16_t result = 0;
        if (CodeValue() == Instrument.PendingCode) {
            Instrument.Settings.SecurityCode = Instrument.PendingCode;
            result = 1;
        }
        Instrument.MenuState.Cursor = 1;
        ShowCodeResult(result, SecuritySetupScreen);
    } else if (outcome == CodeEntryLeave) {
        LeaveCodeChange();
    }
}
