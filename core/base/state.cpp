#include "core/base/state.h"

__thread InstrumentState Instrument;
