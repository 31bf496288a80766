// Small pieces shared by the setup lists: scrolling, the knob's steps over an entry or a value,
// edit mode and the step cycle of the right key.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"

// Keeps the selected entry on the last of the five lines once it is past the first page.
void ScrollListToCursor();

// The line an entry is drawn on; entries scrolled out give a line outside 0..4.
int8_t ListLine(uint8_t entry);

// One knob click of step inside [low, high] that goes round: a result outside the interval
// lands on its other end (knob + on low, knob - on high). Other events leave the value as it is.
int32_t StepWrapping(int32_t value, InputEvent event, int32_t step, int32_t low, int32_t high);

// One knob click of step inside [low, high] that stops: a result past the end it moves towards
// is set to that end. Other events leave the value as it is.
int32_t StepStopping(int32_t value, InputEvent event, int32_t step, int32_t low, int32_t high);

// An option with the values 0..last, or the cursor over the entries 0..last: one step, wrapping.
// With two values this is a toggle in either direction.
uint8_t StepOption(uint8_t value, InputEvent event, uint8_t last);

// A list entry that steps a Settings option over 0..Last, found by its key: the entry's index,
// or the row identifier of a list that has them.
struct OptionEntry {
    uint8_t Key;
    uint8_t SettingsRecord::*Field;
    uint8_t Last;
};

// Steps the option with the given key one click (StepOption); false when no entry has the key.
bool StepOptionEntry(const OptionEntry* entries, size_t count, uint8_t key, InputEvent event);
template <size_t Count>
bool StepOptionEntry(const OptionEntry (&entries)[Count], uint8_t key, InputEvent event) {
    return StepOptionEntry(entries, Count, key, event);
}

// Knob + moves to the next entry, knob - to the previous one, wrapping over 0..last.
uint8_t MoveListCursor(uint8_t cursor, InputEvent event, uint8_t last);

// The knob press on a value entry: starts or ends the editing of its value.
void ToggleEditMode();

// BACK from a list that edits the calibration: stores it, then the main menu on the list's own
// entry.
void LeaveCalibratingList(uint8_t mainMenuEntry);

// The right key's step cycle: multiplied by 10 while below top, else back to 1.
uint16_t NextEditStep(uint16_t step, uint16_t top);

bool IsKnobTurn(InputEvent event);
