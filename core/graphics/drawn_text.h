// The texts drawn since the frame was cleared: DrawText notes each one, ClearFrame forgets them,
// and the front end's DisplayTextCount keeps those still showing.
#pragma once
#include <cstdint>

#include "core/frontend.h"
#include "core/graphics/framebuffer.h"

// Every text drawn in the current frame, in drawing order, and the visible ones in reading order
// as DisplayTextCount last found them.
struct DrawnTextList {
    DisplayText Drawn[DisplayTextCapacity];
    uint8_t DrawnCount;
    uint8_t Visible[DisplayTextCapacity]; // indices into Drawn
    uint8_t VisibleCount;
};

extern DrawnTextList DrawnTexts;

// Called by DrawText with the extent it left in TextStartX and TextEndX.
void NoteDrawnText(int16_t top, const char* text, uint8_t font, ColorIndex colour);
void ForgetDrawnTexts();
