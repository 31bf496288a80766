// DONE: confirms a finished action and goes back, on any bezel action, to whoever asked for it.
#include "core/graphics/data/images.h"
#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/graphics/rle.h"
#include "core/graphics/text.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

void ShowDone(ScreenHandler back, uint8_t row) {
    OpenScreenAt(DoneScreen, row);
    Instrument.ReturnScreen = ScreenIndex(back);
}

void DoneScreen() {
    DrawHeader("MESSAGE", "");
    DrawText(110, 55, "DONE", 16, AlignCentre, ClrWhite);
    DrawRleImage(10, 45, ImgExclamation);

    // The opener has already set MenuState for the screen we go back to.
    if (Instrument.PendingEvent != EvNone) {
        Instrument.CurrentScreen = Instrument.ReturnScreen;
        Instrument.PendingEvent = EvNone;
    }
}
