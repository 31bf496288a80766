#include "core/menus/screen_machine.h"

#include "core/instrument/settings.h"
#include "core/menus/screens.h"

void CurrentScreen() {
    CurrentScreenRoutine()();
}

ScreenHandler CurrentScreenRoutine() {
    // A snapshot is checked before it loads, so the index is always in the list; should it not
    // be, the home screen runs rather than a routine from past the list's end.
    const uint8_t index = Instrument.CurrentScreen;
    return ScreenList[index < ScreenCount ? index : 0].Screen;
}

void SetCurrentScreen(ScreenHandler screen) {
    Instrument.CurrentScreen = ScreenIndex(screen);
}

void GoHome() {
    SetCurrentScreen(HomeScreen);
    Instrument.MenuState.EditMode = 0;
    Instrument.MenuState.Cursor = 0;
    Instrument.MenuState.TopRow = 0;
    Instrument.MenuState.EditStep = 1;
    SaveSettings();
}

void ResetMenuState(uint8_t row) {
    Instrument.PendingCode = 0;
    Instrument.MenuState.EditMode = 0;
    Instrument.MenuState.Cursor = row;
    Instrument.MenuState.TopRow = 0;
    Instrument.MenuState.EditStep = 1;
}

void OpenScreenAt(ScreenHandler screen, uint8_t row) {
    SetCurrentScreen(screen);
    ResetMenuState(row);
}
