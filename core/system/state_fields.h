// The instrument's state as named fields, for snapshots: what a front end needs to save the
// calling thread's instrument and to load one back, checked, without knowing its layout. The
// seam (core/frontend.h) hands these to the front ends; the file format is theirs.
#pragma once
#include <cstddef>
#include <cstdint>

enum class StateFieldKind : uint8_t {
    Unsigned, // whole numbers, little-endian in a snapshot
    Signed,
    Float, // IEEE 754 single precision, its bits as an unsigned number
    Text,  // bytes of a NUL-terminated string
};

// One field: Count elements of Size bytes each. Every element of an Unsigned, Signed or Text
// field lies in Min..Max, a whole number of Steps from Min; a Float field holds finite values.
struct StateField {
    const char* Name; // as the code writes it: "Settings.Vne", "FrameBuffer"
    StateFieldKind Kind;
    uint8_t Size;
    uint16_t Count;
    uint32_t Offset; // in the instrument's record
    int64_t Min;
    int64_t Max;
    int64_t Step;
};

size_t StateFieldCount();
const StateField& StateFieldAt(size_t index);

// A copy of a whole instrument in the caller's memory, InstrumentSize bytes: for this program
// only (the layout is the compiler's), never for a file.
size_t InstrumentSize();
void CopyInstrument(void* to);
// The copy becomes the calling thread's instrument.
void UseInstrument(const void* from);

// One element of a field in such a copy, as a whole number (a Float: its bits).
int64_t StateValue(const void* copy, size_t field, size_t element);
void SetStateValue(void* copy, size_t field, size_t element, int64_t value);

// Whether a copy holds only what the instrument can: every field in its range, and together
// the order of the V-speeds, the menu position within the current screen's list, the encoder
// test's altitude, the serial line. False with a message naming the field otherwise.
bool InstrumentFits(const void* copy, char* message, size_t size);
