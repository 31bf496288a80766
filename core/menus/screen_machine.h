// The screen machine: one current screen per frame, one pending bezel event, one shared
// menu state.
#pragma once
#include <cstdint>

#include "core/frontend.h"

// InputEvent and its codes Ev*, and LatchEvent, are shared with the front ends.

// Draws one whole screen into the frame buffer and consumes PendingEvent.
typedef void (*ScreenHandler)();

extern InputEvent PendingEvent; // at most one; the window stores a code only while it is 0
extern ScreenHandler CurrentScreen;
extern ScreenHandler ReturnScreen; // where DoneScreen and CodeResultScreen go on any event

struct MenuStateRecord {
    uint8_t Cursor;    // selected entry (in the code screens: the selected digit)
    uint8_t TopRow;    // entry on the first visible line
    uint8_t EditMode;  // 1: the knob changes the selected value
    uint16_t EditStep; // 1, 10, 100 (1000 on the light threshold)
};
extern MenuStateRecord MenuState;

void GoHome();
void ResetMenuState(uint8_t row);
// Makes screen current, opening on entry row with MenuState reset.
void OpenScreenAt(ScreenHandler screen, uint8_t row);
