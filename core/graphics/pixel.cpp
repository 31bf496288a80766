#include "core/graphics/framebuffer.h"

#include <cstring>

#include "core/graphics/drawn_text.h"

ColorIndex FrameBuffer[ScreenWidth * ScreenHeight];

void ClearFrame() {
    memset(FrameBuffer, ClrBlack, sizeof FrameBuffer);
    ForgetDrawnTexts();
}
