// The position in the current menu list, shared by every menu screen and read by the furniture
// that draws the list's rows. The screen machine (core/menus) owns and resets it.
#pragma once
#include <cstdint>

struct MenuStateRecord {
    uint8_t Cursor;    // selected entry (in the code screens: the selected digit)
    uint8_t TopRow;    // entry on the first visible line
    uint8_t EditMode;  // 1: the knob changes the selected value
    uint16_t EditStep; // 1, 10, 100 (1000 on the light threshold)
};
extern MenuStateRecord MenuState;
