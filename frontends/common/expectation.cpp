/*
 * Checks script expectations against the current display and the front end's context, and turns
 * the current display into expectation lines. Texts come from the core through DisplayTexts.
 * FailedExpectation chooses a check by the expectation's kind and, on failure, returns the
 * expected line together with a description of what is really there. ExpectThisScreenLines writes
 * the current screen and its texts as lines. Both sides treat pieces drawn edge to edge on one row
 * as a single text through Joins, so a recorded line is compared the way it was built.
 */
#include "frontends/common/expectation.h"

#include <cstdio>

namespace {

constexpr size_t TextQuoteLength = 60; // of a text in a message
constexpr size_t TextsInMessage = 12;  // of the display's texts in a failed expectation

// A row's pieces drawn edge to edge (one starting where the one before ends, as a menu row's
// label and value are drawn) read as one text.
bool Joins(const DisplayText& before, const DisplayText& next) {
    // For example, a label at X 10 with width 40 joins a value at X 50 on the same Y, but a
    // one-pixel gap breaks the join.
    return next.Y == before.Y && next.X == before.X + before.Width;
}

// Each text is tried as a start, and the following pieces are added while they join, until the
// joined text equals the expectation or grows as long. So a match must begin and end at piece
// boundaries: "VNE " then "150" matches "VNE 150", while "VNE 1" matches neither. With At, only a
// piece starting exactly at X, Y can begin a match.
bool TextMatches(const Expectation& expect, const std::vector<DisplayText>& texts) {
    for (size_t first = 0; first < texts.size(); ++first) {
        if (expect.At && (texts[first].X != expect.X || texts[first].Y != expect.Y)) continue;
        std::string joined;
        for (size_t last = first; last < texts.size(); ++last) {
            if (last > first && !Joins(texts[last - 1], texts[last])) break;
            // With Selected, every joined piece must be in the selection colour, not only the
            // first.
            if (expect.Selected && texts[last].Colour != DisplaySelectedColour) break;
            joined += texts[last].Text;
            if (joined == expect.Text) return true;
            if (joined.size() >= expect.Text.size()) break;
        }
    }
    return false;
}

std::string Describe(const DisplayText& text) {
    std::string described = QuotedForMessage(text.Text, TextQuoteLength) + " at " +
                            std::to_string(text.X) + " " + std::to_string(text.Y);
    if (text.Colour == DisplaySelectedColour) described += " (selected colour)";
    return described;
}

std::string DescribeTexts(const std::vector<DisplayText>& texts) {
    if (texts.empty()) return "the display shows no text";
    std::string described = "the display shows ";
    // At most TextsInMessage texts are described: 15 texts give 12 descriptions followed by " and
    // 3 more".
    for (size_t i = 0; i < texts.size() && i < TextsInMessage; ++i)
        described += (i > 0 ? ", " : "") + Describe(texts[i]);
    if (texts.size() > TextsInMessage)
        described += " and " + std::to_string(texts.size() - TextsInMessage) + " more";
    return described;
}

// The flight timer as the TIMERS page shows it: the hours, the colon (which blinks while the
// timer runs) and the minutes right of "FLIGHT:". False when the page is not showing.
bool TimerReading(const std::vector<DisplayText>& texts, std::string& reading) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (std::string(texts[i].Text) != "FLIGHT:") continue;
        std::vector<std::string> parts;
        // Only the pieces after the label on its own row are read, and the loop stops at the first
        // text on another row.
        for (size_t j = i + 1; j < texts.size() && texts[j].Y == texts[i].Y; ++j)
            if (std::string(texts[j].Text) != ":") parts.push_back(texts[j].Text);
        // Anything other than exactly hours and minutes is not read as a timer, and no later
        // "FLIGHT:" is tried.
        if (parts.size() != 2) return false;
        reading = parts[0] + ":" + parts[1];
        return true;
    }
    return false;
}

std::string ColourName(uint8_t index) {
    char rgb[16];
    // The index and its colour: index 3 holding 0xFF0000 reads as "3 (#FF0000)".
    snprintf(rgb, sizeof rgb, " (#%06X)", unsigned(PaletteColour(index)));
    return std::to_string(index) + rgb;
}

// Only the two known lamp colours have names; any other colour is shown in hex.
std::string LampName(uint32_t rgb) {
    if (rgb == LampRed) return "red";
    if (rgb == LampMaroon) return "maroon";
    char other[16];
    snprintf(other, sizeof other, "#%06X", unsigned(rgb));
    return other;
}

} // namespace

std::vector<DisplayText> DisplayTexts() {
    std::vector<DisplayText> texts(static_cast<size_t>(DisplayTextCount()));
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = DisplayTextAt(int(i));
    return texts;
}

std::string DisplayTextLines() {
    std::string lines;
    for (const DisplayText& text : DisplayTexts())
        lines += std::to_string(text.X) + " " + std::to_string(text.Y) + " " +
                 std::to_string(text.Font) + " " + std::to_string(text.Colour) + " " + text.Text +
                 "\n";
    return lines;
}

std::string FailedExpectation(const Expectation& expect, const ExpectationContext& context) {
    // substr(7) drops the length of "expect ", so the message reads "expected ..." followed by the
    // rest of the line.
    const std::string expected = "expected " + ExpectationLine(expect).substr(7) + "; ";
    switch (expect.What) {
    case ExpectWhat::Screen: {
        const std::string screen = CurrentScreenName();
        return screen == expect.Text ? "" : expected + "the screen is " + screen;
    }
    case ExpectWhat::Text: {
        const std::vector<DisplayText> texts = DisplayTexts();
        return TextMatches(expect, texts) ? "" : expected + DescribeTexts(texts);
    }
    case ExpectWhat::Comms: {
        if (!context.LastComms) return expected + "the Communications box is empty";
        std::string last = *context.LastComms;
        // A trailing carriage return is dropped before comparing, so a sentence ending in \r
        // matches text written without it.
        if (!last.empty() && last.back() == '\r') last.pop_back();
        return last == expect.Text ? "" : expected + "the last line is " + ScriptQuoted(last);
    }
    case ExpectWhat::CommsCount:
        return context.CommsCount == size_t(expect.Count)
                   ? ""
                   : expected + "the box holds " + std::to_string(context.CommsCount);
    case ExpectWhat::Lamp:
        return context.Lamp == expect.Rgb ? "" : expected + "the lamp is " + LampName(context.Lamp);
    case ExpectWhat::Pixel: {
        // Row-major: X 5 and Y 2 select pixel 5 + 2 * DisplayWidth.
        const uint8_t index = DisplayPixels()[expect.X + expect.Y * DisplayWidth];
        // Comparing by RGB accepts any index with that palette colour; comparing by index accepts
        // only that exact index.
        const bool holds =
            expect.ByRgb ? PaletteColour(index) == expect.Rgb : index == expect.Index;
        return holds ? "" : expected + "it is " + ColourName(index);
    }
    case ExpectWhat::Timer: {
        std::string reading;
        // Reading the timer needs the TIMERS page, so the failure names the screen that is showing
        // instead.
        if (!TimerReading(DisplayTexts(), reading))
            return expected + "the TIMERS page is not showing (the screen is " +
                   CurrentScreenName() + ")";
        return reading == expect.Text ? "" : expected + "it reads " + ScriptQuoted(reading);
    }
    }
    return "";
}

std::vector<std::string> ExpectThisScreenLines() {
    std::vector<std::string> lines;
    Expectation screen;
    screen.What = ExpectWhat::Screen;
    screen.Text = CurrentScreenName();
    lines.push_back(ExpectationLine(screen));
    const std::vector<DisplayText> texts = DisplayTexts();
    // Each pass takes one run of joined pieces, so every piece lands in exactly one line, placed
    // at its run's first piece.
    for (size_t first = 0; first < texts.size();) {
        Expectation text;
        text.What = ExpectWhat::Text;
        text.At = true;
        text.X = texts[first].X;
        text.Y = texts[first].Y;
        // Starts true and stays true only while every piece of the run is in the selection colour,
        // just as TextMatches requires of each piece.
        text.Selected = true;
        size_t last = first;
        do {
            text.Text += texts[last].Text;
            text.Selected = text.Selected && texts[last].Colour == DisplaySelectedColour;
            ++last;
        } while (last < texts.size() && Joins(texts[last - 1], texts[last]));
        lines.push_back(ExpectationLine(text));
        first = last;
    }
    return lines;
}
