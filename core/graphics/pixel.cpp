#include "core/graphics/framebuffer.h"

#include <cstring>

void ClearFrame() {
    memset(Instrument.FrameBuffer, ClrBlack, sizeof Instrument.FrameBuffer);
}
