/*
 * Converts between script lines and ScriptCommand in both directions. ParseScriptLine splits a
 * line into words, ignores comments and maps the first word to a ScriptOp, whose argument it
 * checks against that command's range. ScriptLine prints a command back in a form ParseScriptLine
 * reads as the same command. BezelEventOf and BezelWord both look up the one BezelWords table, so
 * each bezel word and its event match in both directions.
 */
#include "script.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

const struct {
    const char* Word;
    InputEvent Event;
} BezelWords[] = {{"left", EvLeftKey},
                  {"right", EvRightKey},
                  {"knob", EvKnobPress},
                  {"+", EvKnobUp},
                  {"-", EvKnobDown}};

bool ParseInt(const std::string& text, long lo, long hi, long& value, std::string& error) {
    char* end = nullptr;
    // errno is cleared so that only an overflow in this strtol call counts. Empty text, trailing
    // characters, overflow and out-of-range values all fail with the same message; for example,
    // "12x" stops at 'x', which leaves *end non-zero.
    errno = 0;
    value = strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < lo || value > hi) {
        error = "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", got '" + text + "'";
        return false;
    }
    return true;
}

bool BezelEventOf(const std::string& word, InputEvent& event) {
    for (const auto& b : BezelWords)
        if (word == b.Word) {
            event = b.Event;
            return true;
        }
    return false;
}

} // namespace

const char* BezelWord(InputEvent event) {
    for (const auto& b : BezelWords)
        if (event == b.Event) return b.Word;
    // An event that is not in the table gives an empty word.
    return "";
}

bool ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error) {
    // The command is reset first, so a blank or comment line returns Nothing with no leftovers
    // from an earlier parse.
    command = ScriptCommand();
    std::istringstream in(line);
    std::string word, arg, extra;
    in >> word;
    // A '#' only starts a comment at the start of a word. In "asi 5#x" the argument is "5#x",
    // which ParseInt rejects.
    if (word.empty() || word[0] == '#') return true;
    in >> arg >> extra;
    if (!arg.empty() && arg[0] == '#') arg.clear();
    // A third word is accepted only if it starts with '#'; words after the third are never read.
    if (!extra.empty() && extra[0] != '#') {
        error = "unexpected '" + extra + "' after '" + word + " " + arg + "'";
        return false;
    }
    auto noArg = [&]() {
        if (arg.empty()) return true;
        error = "'" + word + "' takes no argument";
        return false;
    };

    // The bezel words, including "+" and "-", are tried before the named commands.
    if (BezelEventOf(word, command.Event)) {
        if (!noArg()) return false;
        command.Op = ScriptOp::Bezel;
    } else if (word == "latch") {
        if (!BezelEventOf(arg, command.Event)) {
            error = "expected 'latch' and one of: left right knob + -";
            return false;
        }
        command.Op = ScriptOp::Latch;
    } else if (word == "on" || word == "off") {
        if (!noArg()) return false;
        command.Op = word == "on" ? ScriptOp::On : ScriptOp::Off;
    } else if (word == "asi") {
        command.Op = ScriptOp::Asi;
        // Op is set before the number is parsed, so on failure the command already has its Op even
        // though false is returned.
        return ParseInt(arg, AirspeedReadingMin, AirspeedReadingMax, command.Value, error);
    } else if (word == "alt") {
        command.Op = ScriptOp::Alt;
        return ParseInt(arg, AltitudeMin, AltitudeMax, command.Value, error);
    } else if (word == "vsi") {
        command.Op = ScriptOp::Vsi;
        return ParseInt(arg, VerticalSpeedMin, VerticalSpeedMax, command.Value, error);
    } else if (word == "sensor") {
        if (arg != "on" && arg != "off") {
            error = "expected 'sensor on' or 'sensor off'";
            return false;
        }
        command.Op = ScriptOp::Sensor;
        command.Value = arg == "on" ? 1 : 0;
    } else if (word == "frames" || word == "ticks" || word == "clock") {
        command.Op = word == "frames"  ? ScriptOp::Frames
                     : word == "ticks" ? ScriptOp::Ticks
                                       : ScriptOp::Clock;
        // Zero is accepted, so "frames 0" parses and does nothing.
        return ParseInt(arg, 0, ScriptMaxCount, command.Value, error);
    } else if (word == "scale") {
        command.Op = ScriptOp::Scale;
        return ParseInt(arg, 1, 16, command.Value, error);
    } else if (word == "shot" || word == "comms") {
        if (arg.empty()) {
            error = word == "shot" ? "expected 'shot FILE.png'" : "expected 'comms FILE.txt'";
            return false;
        }
        command.Op = word == "shot" ? ScriptOp::Shot : ScriptOp::Comms;
        // The path is a single word, so "shot a b" fails because of the unexpected 'b'.
        command.Path = arg;
    } else {
        error = "unknown command '" + word +
                "'; expected one of: on off left right knob + - latch "
                "asi alt vsi sensor frames ticks clock scale shot comms";
        return false;
    }
    return true;
}

std::string ScriptLine(const ScriptCommand& command) {
    // Every numeric op prints Value in decimal, the form ParseInt reads back, which makes parsing
    // and printing a line round-trip to the same command.
    const std::string value = std::to_string(command.Value);
    switch (command.Op) {
    case ScriptOp::Nothing:
        return "";
    case ScriptOp::On:
        return "on";
    case ScriptOp::Off:
        return "off";
    case ScriptOp::Bezel:
        return BezelWord(command.Event);
    case ScriptOp::Latch:
        return std::string("latch ") + BezelWord(command.Event);
    case ScriptOp::Asi:
        return "asi " + value;
    case ScriptOp::Alt:
        return "alt " + value;
    case ScriptOp::Vsi:
        return "vsi " + value;
    case ScriptOp::Sensor:
        // Any non-zero Value prints as "sensor on"; the parser only ever sets 1 or 0.
        return command.Value ? "sensor on" : "sensor off";
    case ScriptOp::Frames:
        return "frames " + value;
    case ScriptOp::Ticks:
        return "ticks " + value;
    case ScriptOp::Clock:
        return "clock " + value;
    case ScriptOp::Scale:
        return "scale " + value;
    case ScriptOp::Shot:
        return "shot " + command.Path;
    case ScriptOp::Comms:
        return "comms " + command.Path;
    }
    return "";
}
