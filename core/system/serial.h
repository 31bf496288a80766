// Altitude-encoder sentences.
#pragma once
#include <cstdint>

#include "core/base/state.h"

// Builds the sentence into Instrument.SerialLine.

void BuildEncoderSentence();
uint8_t ByteSum(const char* text);
