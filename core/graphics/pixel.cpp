/*
 * Clears the frame to black and forgets the texts drawn into it.
 */
#include "core/graphics/framebuffer.h"

#include <cstring>

#include "core/graphics/drawn_text.h"

void ClearFrame() {
    memset(Instrument.FrameBuffer, ClrBlack, sizeof Instrument.FrameBuffer);
    ForgetDrawnTexts();
}
