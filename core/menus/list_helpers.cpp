/*
 * Implements the scrolling, stepping and edit-mode helpers that the setup screens share. They read
 * or write the shared Instrument.MenuState and Settings, and the step functions take a knob event
 * and return the new value for the caller to store.
 */
#include "core/menus/list_helpers.h"

#include "core/menus/screens.h"

void ScrollListToCursor() {
    Instrument.MenuState.TopRow =
        Instrument.MenuState.Cursor >= 5 ? uint8_t(Instrument.MenuState.Cursor - 4) : 0;
}

int8_t ListLine(uint8_t entry) {
    const int line = int(entry) - int(Instrument.MenuState.TopRow);
    // Clamping to -1 and 5 keeps entries that are far off screen just outside the visible lines.
    return line < -1 ? int8_t(-1) : line > 5 ? int8_t(5) : int8_t(line);
}

int32_t StepWrapping(int32_t value, InputEvent event, int32_t step, int32_t low, int32_t high) {
    if (!IsKnobTurn(event)) return value;
    const int32_t next = event == EvKnobUp ? value + step : value - step;
    if (next >= low && next <= high) return next;
    // Overshoot is not carried over: with 100..4000 and a step of 100, 3950 going up lands on 100.
    return event == EvKnobUp ? low : high;
}

int32_t StepStopping(int32_t value, InputEvent event, int32_t step, int32_t low, int32_t high) {
    if (event == EvKnobUp) return value + step < high ? value + step : high;
    if (event == EvKnobDown) return value - step > low ? value - step : low;
    return value;
}

uint8_t StepOption(uint8_t value, InputEvent event, uint8_t last) {
    return uint8_t(StepWrapping(value, event, 1, 0, last));
}

bool StepOptionEntry(const OptionEntry* entries, size_t count, uint8_t key, InputEvent event) {
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].Key != key) continue;
        uint8_t& value = Instrument.Settings.*entries[i].Field;
        value = StepOption(value, event, entries[i].Last);
        return true;
    }
    return false;
}

uint8_t MoveListCursor(uint8_t cursor, InputEvent event, uint8_t last) {
    return StepOption(cursor, event, last);
}

void ToggleEditMode() {
    Instrument.MenuState.EditMode = Instrument.MenuState.EditMode == 0 ? 1 : 0;
}

void LeaveCalibratingList(uint8_t mainMenuEntry) {
    SaveCalibration();
    OpenScreenAt(MainMenuScreen, mainMenuEntry);
}

uint16_t NextEditStep(uint16_t step, uint16_t top) {
    // With a top of 100 the steps run 1, 10, 100, then back to 1.
    return step < top ? uint16_t(step * 10) : uint16_t(1);
}

bool IsKnobTurn(InputEvent event) {
    return event == EvKnobUp || event == EvKnobDown;
}
