/*
 * Parses one script line into a ScriptCommand, and writes a command back as a line that parses to
 * it again. Words splits a line at blanks and stops at a word starting with '#'. The first word
 * picks the command, and each branch checks its word count through the takes helper and its
 * numbers through ParseScriptNumber. Bezel keys map to words and back through the one BezelWords
 * table. "expect" lines go whole to ParseExpectation, because their quoted texts follow other
 * rules. Error texts quote script input through QuotedForMessage, so each stays one printable
 * line.
 */
#include "frontends/common/script.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Parsing and BezelWord both read this table, so a key's word is the same in both directions; in
// each lookup the first matching entry wins.
const struct {
    const char* Word;
    InputEvent Event;
} BezelWords[] = {{"left", EvLeftKey},
                  {"right", EvRightKey},
                  {"knob", EvKnobPress},
                  {"+", EvKnobUp},
                  {"-", EvKnobDown}};

// Used only in the unknown-command message; nothing checks it against the parser's branches.
const char* const CommandList = "on off left right knob + - latch asi alt vsi sensor frames ticks "
                                "clock scale shot comms text record stop fresh save load state "
                                "expect";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of a line up to a word that starts with '#', which starts a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Only a '#' at the start of a word starts a comment, so "a#b" stays one word.
        if (i == line.size() || line[i] == '#') break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Sets event only on a match; on no match, event keeps its old value and the result is false.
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
    // An event with no entry in the table, such as EvNone, gives the empty word.
    return "";
}

bool ParseScriptNumber(const std::string& text, long lo, long hi, long& value, std::string& error) {
    char* end = nullptr;
    // Cleared first because strtol sets errno only on overflow, so a value left from earlier would
    // fail a good number.
    errno = 0;
    value = strtol(text.c_str(), &end, 10);
    // The empty check is needed because strtol consumes nothing on "" and leaves end at the NUL,
    // which would pass as 0. *end catches trailing text such as "12x". "frames 99999999" fails the
    // hi bound of ScriptMaxCount.
    if (text.empty() || *end != '\0' || errno != 0 || value < lo || value > hi) {
        error = "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", got " + QuotedForMessage(text);
        return false;
    }
    return true;
}

std::string QuotedForMessage(const std::string& text, size_t maxLength) {
    static const char hex[] = "0123456789abcdef";
    std::string quoted;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool plain = c >= 0x20 && c < 0x7f;
        // A byte costs one character if printable and four as \xNN. The loop stops before the byte
        // that would pass maxLength, so a \xNN is never split: with 30 plain characters written
        // and a limit of 32, a control byte stops it.
        if (quoted.size() + (plain ? 1 : 4) > maxLength) break;
        if (plain) {
            quoted += char(c);
        } else {
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 15];
        }
    }
    // If i is short of text.size(), bytes were left out, and the "..." before the closing quote
    // shows that.
    return "'" + quoted + (i < text.size() ? "...'" : "'");
}

bool ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error) {
    // Reset first, so a blank or comment-only line yields Nothing and no field of an earlier
    // command survives.
    command = ScriptCommand();
    // A NUL would cut a file name short where the system reads it.
    if (line.find('\0') != std::string::npos) {
        error = "a NUL byte in the line";
        return false;
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return true;
    if (words[0] == "expect") { // its quoted texts may hold blanks and '#'
        command.Op = ScriptOp::Expect;
        // The first "expect" in the line is this first word, since only blanks can come before it;
        // the 6 skips its letters.
        return ParseExpectation(line.substr(line.find("expect") + 6), command.Expect, error);
    }
    const std::string& word = words[0];
    const std::string arg = words.size() > 1 ? words[1] : "";
    // Says what a command with the wrong number of words expects.
    auto takes = [&](size_t count, const char* usage) {
        if (words.size() == count + 1) return true;
        error =
            words.size() > count + 1 && count > 0
                ? "unexpected " + QuotedForMessage(words[count + 1]) + "; expected '" + usage + "'"
                : std::string("expected '") + usage + "'";
        return false;
    };

    if (BezelEventOf(word, command.Event)) {
        if (words.size() > 1) {
            error = "'" + word + "' takes no argument";
            return false;
        }
        command.Op = ScriptOp::Bezel;
    } else if (word == "latch") {
        // Either failure, a wrong word count or an unknown key, ends with this one message, which
        // replaces whatever takes wrote.
        if (!takes(1, "latch left|right|knob|+|-") || !BezelEventOf(arg, command.Event)) {
            error = "expected 'latch' and one of: left right knob + -";
            return false;
        }
        command.Op = ScriptOp::Latch;
    } else if (word == "on" || word == "off" || word == "stop" || word == "fresh") {
        if (words.size() > 1) {
            error = "'" + word + "' takes no argument";
            return false;
        }
        command.Op = word == "on"     ? ScriptOp::On
                     : word == "off"  ? ScriptOp::Off
                     : word == "stop" ? ScriptOp::Stop
                                      : ScriptOp::Fresh;
    } else if (word == "asi" || word == "alt" || word == "vsi") {
        const bool asi = word == "asi", alt = word == "alt";
        command.Op = asi ? ScriptOp::Asi : alt ? ScriptOp::Alt : ScriptOp::Vsi;
        const long lo = asi ? AirspeedReadingMin : alt ? AltitudeMin : VerticalSpeedMin;
        const long hi = asi ? AirspeedReadingMax : alt ? AltitudeMax : VerticalSpeedMax;
        // The usage string built here lives until the end of the full expression, which covers
        // takes copying it into error.
        return takes(1, (word + " N").c_str()) &&
               ParseScriptNumber(arg, lo, hi, command.Value, error);
    } else if (word == "sensor") {
        if (!takes(1, "sensor on|off") || (arg != "on" && arg != "off")) {
            error = "expected 'sensor on' or 'sensor off'";
            return false;
        }
        command.Op = ScriptOp::Sensor;
        // Value holds the check box, 1 for on and 0 for off, and ScriptLine reads it back.
        command.Value = arg == "on" ? 1 : 0;
    } else if (word == "frames" || word == "ticks" || word == "clock") {
        command.Op = word == "frames"  ? ScriptOp::Frames
                     : word == "ticks" ? ScriptOp::Ticks
                                       : ScriptOp::Clock;
        // A count of 0 is accepted and makes a command that plays nothing.
        return takes(1, (word + " N").c_str()) &&
               ParseScriptNumber(arg, 0, ScriptMaxCount, command.Value, error);
    } else if (word == "scale") {
        command.Op = ScriptOp::Scale;
        return takes(1, "scale N") &&
               ParseScriptNumber(arg, 1, ScriptMaxShotScale, command.Value, error);
    } else if (word == "shot" || word == "comms" || word == "text" || word == "save" ||
               word == "load") {
        command.Op = word == "shot"    ? ScriptOp::Shot
                     : word == "comms" ? ScriptOp::Comms
                     : word == "text"  ? ScriptOp::Text
                     : word == "save"  ? ScriptOp::Save
                                       : ScriptOp::Load;
        // The usage names the expected file kind, but any single argument is taken as Path; its
        // extension is not checked.
        if (!takes(1, (word + (word == "shot"                      ? " FILE.png"
                               : word == "comms" || word == "text" ? " FILE.txt"
                                                                   : " FILE"))
                          .c_str()))
            return false;
        command.Path = arg;
    } else if (word == "state") {
        command.Op = ScriptOp::State;
        if (!takes(1, "state SNAPSHOT-AS-BASE64")) return false;
        // The base64 text is kept in Path undecoded; the player decodes it when it loads the
        // script.
        command.Path = arg;
    } else if (word == "record") {
        command.Op = ScriptOp::Record;
        if (!takes(3, "record FILE.gif EVERY SCALE")) return false;
        command.Path = arg;
        // words[2] goes into Value as the picture interval and words[3] into Scale as the GIF
        // scale; ScriptLine writes them back in that order.
        return ParseScriptNumber(words[2], 1, ScriptMaxRecordEvery, command.Value, error) &&
               ParseScriptNumber(words[3], 1, ScriptMaxGifScale, command.Scale, error);
    } else {
        error = "unknown command " + QuotedForMessage(word) + "; expected one of: " + CommandList;
        return false;
    }
    return true;
}

bool ParseScriptFileLine(std::string line, uint64_t number, ScriptCommand& command,
                         std::string& error) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ParseScriptLine(line, command, error)) return true;
    // Only failures get the "line N: " prefix, with the parse message as its text.
    error = ScriptLineMessage(number, error);
    return false;
}

std::string ScriptLineMessage(uint64_t number, const std::string& message) {
    return "line " + std::to_string(number) + ": " + message;
}

std::string ScriptLine(const ScriptCommand& command) {
    // Computed once for the ops that print Value; the other ops ignore it.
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
        // Any nonzero Value writes "sensor on", although parsing only produces 0 or 1.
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
    case ScriptOp::Record:
        return "record " + command.Path + " " + value + " " + std::to_string(command.Scale);
    case ScriptOp::Stop:
        return "stop";
    case ScriptOp::Fresh:
        return "fresh";
    case ScriptOp::Save:
        return "save " + command.Path;
    case ScriptOp::Load:
        return "load " + command.Path;
    case ScriptOp::State:
        return "state " + command.Path;
    case ScriptOp::Text:
        return "text " + command.Path;
    case ScriptOp::Expect:
        return ExpectationLine(command.Expect);
    }
    // Reached only for an Op value outside the enumerators.
    return "";
}
