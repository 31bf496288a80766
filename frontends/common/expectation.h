// The "expect" lines checked against the instrument as it is now, the same way in every front
// end, and the display's texts as the driver's "text" command writes them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/frontend.h"
#include "frontends/common/script.h"

// What the front end holds beside the core: the lamp and the Communications box.
struct ExpectationContext {
    uint32_t Lamp = LampMaroon;
    const std::string* LastComms = nullptr; // the newest line; none while the box is empty
    size_t CommsCount = 0;                  // lines in the box
};

// Empty when the expectation holds; otherwise what was expected and what was there.
std::string FailedExpectation(const Expectation& expect, const ExpectationContext& context);

// The texts the display shows now, in reading order.
std::vector<DisplayText> DisplayTexts();

// The display's texts, one a line: "X Y FONT COLOUR TEXT" (the top left of the text's box, the
// font's nominal size, the palette index, then the text to the line's end).
std::string DisplayTextLines();

// What "Expect This Screen" adds to a recording: "expect screen" with the current screen, then
// "expect text ... at X Y" for each text on the display (the pieces drawn edge to edge on one
// row joined into one), "selected" where it is all in the selection colour.
std::vector<std::string> ExpectThisScreenLines();
