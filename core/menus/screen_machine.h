// The screen machine: one current screen per frame, one pending bezel event, one shared
// menu state.
#pragma once
#include <cstdint>

#include "core/base/state.h"
#include "core/base/types.h"

// Draws one whole screen into the frame buffer and consumes PendingEvent.
typedef void (*ScreenHandler)();

// The screen the state's CurrentScreen names: the loop calls it once a frame.
void CurrentScreen();
// The routine of the current screen, and making a routine the current screen.
ScreenHandler CurrentScreenRoutine();
void SetCurrentScreen(ScreenHandler screen);

void GoHome();
void ResetMenuState(uint8_t row);
// Makes screen current, opening on entry row with MenuState reset.
void OpenScreenAt(ScreenHandler screen, uint8_t row);
