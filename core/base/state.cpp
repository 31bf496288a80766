/*
 * Gives the instrument record its one definition, shared by every core routine.
 */
#include "core/base/state.h"

// The storage keyword must match the header's extern declaration.
KDR7_INSTRUMENT_STORAGE InstrumentState Instrument;
