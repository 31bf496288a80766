// The texts drawn since the frame was cleared: DrawText notes each one, ClearFrame forgets them,
// and the seam's DisplayTextCount keeps those still showing. They live in
// Instrument.DrawnTexts.
#pragma once
#include <cstdint>

#include "core/graphics/framebuffer.h"

// Called by DrawText with the extent it left in TextStartX and TextEndX.
void NoteDrawnText(int16_t top, const char* text, uint8_t font, ColorIndex colour);
void ForgetDrawnTexts();

// The texts of the current frame still showing, in reading order: how many, and one of them
// (index 0..count-1, as the last ListShownTexts found them). The seam's DisplayTextCount and
// DisplayTextAt.
int ListShownTexts();
DisplayText ShownTextAt(int index);
