// The script language of the headless driver, parsed into commands: one line, one command. The
// driver runs them; the window can play them and records its own inputs as them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/frontend.h"

enum class ScriptOp {
    Nothing, // a blank line or a comment
    On,      // power on (restarts in place while running)
    Off,     // power off
    Bezel,   // latch Event, then one frame
    Latch,   // latch Event only: the next frame handles it
    Asi,     // sensor scroll bars: Value
    Alt,
    Vsi,
    Sensor, // the "Altitude Sensor" check box: Value 1 checked, 0 not
    Frames, // Value frames
    Ticks,  // Value clock ticks, each followed by one frame
    Clock,  // Value clock ticks without frames
    Scale,  // pixels per display pixel in later shots
    Shot,   // write the display to Path
    Comms,  // write the Communications lines to Path
    Record, // start an animated GIF in Path: a picture every Value frames, Scale pixels a pixel
    Stop,   // finish the animated GIF
    Fresh,  // a fresh instrument, as a newly started program has it: off, its state all zero
    Save,   // write a snapshot of the instrument to Path
    Load,   // load the snapshot in the file Path
    State,  // load the snapshot written in Path as text (base64): a recording's starting state
    Text,   // write the display's texts to Path
    Expect, // check what the instrument shows (Expect)
};

// What an "expect" line checks.
enum class ExpectWhat {
    Screen,     // Text: the current screen routine's name
    Text,       // Text: shown on the display; at X Y when At; in red when Selected
    Comms,      // Text: the last Communications line, its closing carriage return left off
    CommsCount, // Count: the lines in the Communications box
    Lamp,       // Rgb: LampRed or LampMaroon
    Pixel,      // the pixel at X Y: palette index Index, or colour Rgb when ByRgb
    Timer,      // Text: the flight timer as the TIMERS page reads ("0:05")
};

struct Expectation {
    ExpectWhat What = ExpectWhat::Screen;
    std::string Text;
    bool At = false;
    bool Selected = false;
    long X = 0, Y = 0;
    long Count = 0;
    bool ByRgb = false;
    uint8_t Index = 0;
    uint32_t Rgb = 0;
};

struct ScriptCommand {
    ScriptOp Op = ScriptOp::Nothing;
    InputEvent Event = EvNone;
    long Value = 0;
    long Scale = 0; // of Record
    std::string Path;
    Expectation Expect; // of Expect
};

constexpr long ScriptMaxCount = 10000000; // the most frames or ticks one line may ask for
constexpr long ScriptMaxShotScale = 16;   // pixels per display pixel in a shot
constexpr long ScriptMaxGifScale = 8;     // and in an animated GIF
constexpr long ScriptMaxRecordEvery = 100000;
// The longest line a script may have: far more than any command with the longest file name
// takes, comment and all.
constexpr size_t ScriptMaxLineLength = 65536;

// Parses one line. Returns false with a message (without the line number) on a wrong line.
bool ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error);

// A message about a script line, as every one reads: "line N: message".
std::string ScriptLineMessage(uint64_t number, const std::string& message);

// One line of a script file by its number: a trailing CR dropped, so that scripts written on any
// system read alike; a wrong line's message starts "line N: ".
bool ParseScriptFileLine(std::string line, uint64_t number, ScriptCommand& command,
                         std::string& error);

// The script line for a command (Nothing gives an empty line): parsing it gives the command back.
std::string ScriptLine(const ScriptCommand& command);

// The script word of a bezel event ("left", "right", "knob", "+", "-"), or "" for EvNone.
const char* BezelWord(InputEvent event);

// The rest of an "expect" line (the words after "expect"); false with a message when wrong.
bool ParseExpectation(const std::string& rest, Expectation& expect, std::string& error);
// The "expect" line that parses to expect.
std::string ExpectationLine(const Expectation& expect);
// Text written between double quotes as an "expect" line takes it: '"' and '\' escaped, every
// byte outside printable ASCII as \xNN.
std::string ScriptQuoted(const std::string& text);

// A whole number from lo to hi, written in decimal with nothing around it. False with a message
// that quotes the text otherwise.
bool ParseScriptNumber(const std::string& text, long lo, long hi, long& value, std::string& error);

// Text from a script or a path quoted for a message: every byte outside printable ASCII written
// as \xNN, and cut ("..." marks the cut) to at most maxLength characters between the quotes, so a
// message stays one short printable line.
std::string QuotedForMessage(const std::string& text, size_t maxLength = 32);
