#include "core/menus/screen_machine.h"

#include "core/instrument/settings.h"
#include "core/menus/screens.h"

InputEvent PendingEvent;
ScreenHandler CurrentScreen = HomeScreen;
ScreenHandler ReturnScreen = HomeScreen;
MenuStateRecord MenuState;

void GoHome() {
    CurrentScreen = HomeScreen;
    MenuState.EditMode = 0;
    MenuState.Cursor = 0;
    MenuState.TopRow = 0;
    MenuState.EditStep = 1;
    SaveSettings();
}

void ResetMenuState(uint8_t row) {
    PendingCode = 0;
    MenuState.EditMode = 0;
    MenuState.Cursor = row;
    MenuState.TopRow = 0;
    MenuState.EditStep = 1;
}

void OpenScreenAt(ScreenHandler screen, uint8_t row) {
    CurrentScreen = screen;
    ResetMenuState(row);
}
