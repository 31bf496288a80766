// The screen machine: one current screen per frame, one pending bezel event, one shared
// menu state.
#pragma once
#include <cstdint>

#include "core/base/menu_state.h"
#include "core/base/types.h"

// Draws one whole screen into the frame buffer and consumes PendingEvent.
typedef void (*ScreenHandler)();

extern InputEvent PendingEvent; // at most one; the window stores a code only while it is 0
extern ScreenHandler CurrentScreen;
extern ScreenHandler ReturnScreen; // where DoneScreen and CodeResultScreen go on any event

// MenuState: core/base/menu_state.h, where the furniture that draws the rows reads it too.

void GoHome();
void ResetMenuState(uint8_t row);
// Makes screen current, opening on entry row with MenuState reset.
void OpenScreenAt(ScreenHandler screen, uint8_t row);
