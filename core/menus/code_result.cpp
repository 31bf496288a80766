// CODE CHANGED / CODE ERROR: the end of a code entry, back to wherever the entry set.
#include "core/graphics/data/images.h"
#include "core/graphics/framebuffer.h"
#include "core/graphics/furniture.h"
#include "core/graphics/rle.h"
#include "core/graphics/text.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

void CodeResultScreen() {
    DrawHeader("MESSAGE", "");
    DrawRleImage(5, 40, ImgExclamation);
    DrawText(110, 43, "CODE", 10, AlignCentre, ClrWhite);
    DrawText(110, 63, Instrument.PendingCode == 1 ? "CHANGED" : "ERROR", 10, AlignCentre, ClrWhite);
    DrawFooter(FooterBack);

    if (Instrument.PendingEvent != EvNone) {
        Instrument.CurrentScreen = Instrument.ReturnScreen;
        Instrument.PendingEvent = EvNone;
    }
}
