// How much of the Communications box is kept. With serial output on, the instrument sends a
// line every frame; the box keeps only the recent past, so that a long run (the window left on
// for a day, a script of millions of frames) holds its memory flat. The window keeps as many.
#pragma once
#include <cstddef>

constexpr size_t CommsHistoryLines = 2000;
