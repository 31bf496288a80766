// The "expect" lines of the script language: what a script says the instrument shows.
#include <cstdio>
#include <vector>

#include "frontends/common/comms_history.h"
#include "frontends/common/script.h"

namespace {

// Given both when the first word is missing or quoted and after an unknown expectation word.
const char* const ExpectUsage =
    "expected one of: expect screen NAME | expect text \"S\" [at X Y] [selected] | "
    "expect comms \"LINE\" | expect comms count N | expect lamp red|maroon | "
    "expect pixel X Y INDEX|#RRGGBB | expect timer \"H:MM\"";

// Quoted tells a text in double quotes from a bare word with the same letters, so a quoted "count"
// after comms is a line to match, not the count keyword.
struct Word {
    std::string Text;
    bool Quoted = false;
};

// -1 marks a character that is not a hex digit; callers test for a negative result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" standing alone is a colour, not the start of a comment.
bool ColourWordAt(const std::string& rest, size_t i) {
    // Needs the '#', six hex digits, and then the line's end or a space, tab or CR. "#FF0000" is a
    // colour word, while "#FF00" or "#FF0000x" start a comment. A comment whose first word is six
    // hex digits is therefore read as a word.
    if (rest.size() < i + 7) return false;
    for (size_t k = i + 1; k < i + 7; ++k)
        if (HexDigit(rest[k]) < 0) return false;
    return rest.size() == i + 7 || rest[i + 7] == ' ' || rest[i + 7] == '\t' || rest[i + 7] == '\r';
}

// Words as the other lines have them, and texts in double quotes with \" \\ and \xNN inside. A
// word that starts with '#' outside quotes starts a comment, unless it is a colour.
bool ExpectWords(const std::string& rest, std::vector<Word>& words, std::string& error) {
    size_t i = 0;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < rest.size()) {
        while (i < rest.size() && blank(rest[i])) ++i;
        if (i == rest.size() || (rest[i] == '#' && !ColourWordAt(rest, i))) break;
        Word word;
        if (rest[i] != '"') {
            const size_t start = i;
            while (i < rest.size() && !blank(rest[i])) ++i;
            word.Text = rest.substr(start, i - start);
        } else {
            // Inside quotes, blanks and '#' belong to the text.
            word.Quoted = true;
            for (++i;; ++i) {
                if (i == rest.size()) {
                    error = "a text without its closing '\"'";
                    return false;
                }
                if (rest[i] == '"') break;
                if (rest[i] != '\\') {
                    word.Text += rest[i];
                    continue;
                }
                // A backslash as the last character fails this bounds test and reaches the error
                // below.
                if (i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
                    word.Text += rest[++i];
                } else if (i + 3 < rest.size() && rest[i + 1] == 'x' &&
                           HexDigit(rest[i + 2]) >= 0 && HexDigit(rest[i + 3]) >= 0) {
                    // The two digits make one byte, the high digit times 16 plus the low one: \x1f
                    // gives 31. Upper and lower case digits both work.
                    word.Text += char(HexDigit(rest[i + 2]) * 16 + HexDigit(rest[i + 3]));
                    // i now sits on the second digit, and the loop's ++i moves past it.
                    i += 3;
                } else {
                    error = "in a text, '\\' comes before '\"', '\\' or xNN (two hex digits)";
                    return false;
                }
            }
            ++i; // the closing quote
            // A closing quote must be followed by a blank or the line's end, so "a"b is an error,
            // not two words.
            if (i < rest.size() && !blank(rest[i])) {
                error = "a blank after a text's closing '\"'";
                return false;
            }
        }
        words.push_back(word);
    }
    return true;
}

bool ParseColour(const std::string& text, Expectation& expect, std::string& error) {
    if (!text.empty() && text[0] == '#') {
        unsigned rgb = 0;
        // Exactly seven characters: the '#' and six digits. The loop stops at the first character
        // that is not a hex digit.
        bool hex = text.size() == 7;
        for (size_t i = 1; hex && i < 7; ++i) {
            hex = HexDigit(text[i]) >= 0;
            // Each digit shifts the value one hex place, so "#1A2B3C" gives 0x1A2B3C.
            rgb = rgb * 16 + unsigned(hex ? HexDigit(text[i]) : 0);
        }
        if (!hex) {
            error = "expected a colour #RRGGBB, got " + QuotedForMessage(text);
            return false;
        }
        expect.ByRgb = true;
        expect.Rgb = rgb;
        return true;
    }
    long index = 0;
    // A word without '#' is a palette index, from 0 to DisplayPaletteSize - 1.
    if (!ParseScriptNumber(text, 0, DisplayPaletteSize - 1, index, error)) return false;
    expect.Index = uint8_t(index);
    return true;
}

} // namespace

std::string ScriptQuoted(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The quote and backslash are escaped before the printable test, since both are printable
        // and would otherwise end the text or start an escape.
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (u >= 0x20 && u < 0x7f) {
            quoted += c;
        } else {
            // Written in lower case; ExpectWords reads either case.
            quoted += "\\x";
            quoted += hex[u >> 4];
            quoted += hex[u & 15];
        }
    }
    return quoted + "\"";
}

bool ParseExpectation(const std::string& rest, Expectation& expect, std::string& error) {
    // Reset, so fields this kind of expectation does not set keep their defaults.
    expect = Expectation();
    std::vector<Word> words;
    if (!ExpectWords(rest, words, error)) return false;
    if (words.empty() || words[0].Quoted) {
        error = ExpectUsage;
        return false;
    }
    const std::string& what = words[0].Text;
    const size_t count = words.size();
    // The quoted text a command takes as its second word.
    const auto quotedText = [&](const char* usage) {
        // The second word must be quoted; a bare word there fails with the usage.
        if (count < 2 || !words[1].Quoted) {
            error = std::string("expected '") + usage + "'";
            return false;
        }
        expect.Text = words[1].Text;
        return true;
    };
    const auto ends = [&](size_t at, const char* usage) {
        // Passes only when no word follows position at; otherwise it names the first extra word.
        if (count == at) return true;
        error = "unexpected " + QuotedForMessage(words[at].Text) + "; expected '" + usage + "'";
        return false;
    };
    if (what == "screen") {
        expect.What = ExpectWhat::Screen;
        // The screen name is a bare word; a quoted name is refused.
        if (count < 2 || words[1].Quoted || words[1].Text.empty()) {
            error = "expected 'expect screen NAME'";
            return false;
        }
        expect.Text = words[1].Text;
        return ends(2, "expect screen NAME");
    }
    if (what == "text") {
        const char* usage = "expect text \"S\" [at X Y] [selected]";
        expect.What = ExpectWhat::Text;
        if (!quotedText(usage)) return false;
        size_t at = 2;
        while (at < count) {
            const Word& word = words[at];
            // "at" and "selected" may come in either order, each once, and "at" needs two more
            // words after it. A repeat, an unknown word or an "at" too near the end goes to ends,
            // so expect text "ALT" at 10 reports "unexpected 'at'".
            if (!word.Quoted && word.Text == "at" && !expect.At && at + 2 < count) {
                expect.At = true;
                // The range is that of a signed 16-bit number.
                if (!ParseScriptNumber(words[at + 1].Text, -32768, 32767, expect.X, error) ||
                    !ParseScriptNumber(words[at + 2].Text, -32768, 32767, expect.Y, error))
                    return false;
                at += 3;
            } else if (!word.Quoted && word.Text == "selected" && !expect.Selected) {
                expect.Selected = true;
                ++at;
            } else {
                return ends(at, usage);
            }
        }
        return true;
    }
    if (what == "comms") {
        // Only a bare "count" picks the count form; otherwise the second word must be the quoted
        // line.
        if (count >= 2 && !words[1].Quoted && words[1].Text == "count") {
            expect.What = ExpectWhat::CommsCount;
            if (count < 3) {
                error = "expected 'expect comms count N'";
                return false;
            }
            // The count may run from 0 to CommsHistoryLines.
            return ParseScriptNumber(words[2].Text, 0, long(CommsHistoryLines), expect.Count,
                                     error) &&
                   ends(3, "expect comms count N");
        }
        expect.What = ExpectWhat::Comms;
        return quotedText("expect comms \"LINE\"") && ends(2, "expect comms \"LINE\"");
    }
    if (what == "lamp") {
        expect.What = ExpectWhat::Lamp;
        if (count < 2 || (words[1].Text != "red" && words[1].Text != "maroon")) {
            error = "expected 'expect lamp red' or 'expect lamp maroon'";
            return false;
        }
        // Rgb stores the LampRed or LampMaroon value, and ExpectationLine maps it back to a word.
        expect.Rgb = words[1].Text == "red" ? LampRed : LampMaroon;
        return ends(2, "expect lamp red|maroon");
    }
    if (what == "pixel") {
        expect.What = ExpectWhat::Pixel;
        const char* usage = "expect pixel X Y INDEX|#RRGGBB";
        // Checked first, so words[1] to words[3] exist before they are read.
        if (count < 4) {
            error = std::string("expected '") + usage + "'";
            return false;
        }
        // Checked in order X, Y, colour, then no extra word; the first failure's message stands.
        return ParseScriptNumber(words[1].Text, 0, DisplayWidth - 1, expect.X, error) &&
               ParseScriptNumber(words[2].Text, 0, DisplayHeight - 1, expect.Y, error) &&
               ParseColour(words[3].Text, expect, error) && ends(4, usage);
    }
    if (what == "timer") {
        expect.What = ExpectWhat::Timer;
        return quotedText("expect timer \"H:MM\"") && ends(2, "expect timer \"H:MM\"");
    }
    error = "unknown expectation " + QuotedForMessage(what) + "; " + ExpectUsage;
    return false;
}

std::string ExpectationLine(const Expectation& expect) {
    switch (expect.What) {
    case ExpectWhat::Screen:
        return "expect screen " + expect.Text;
    case ExpectWhat::Text: {
        std::string line = "expect text " + ScriptQuoted(expect.Text);
        if (expect.At) line += " at " + std::to_string(expect.X) + " " + std::to_string(expect.Y);
        if (expect.Selected) line += " selected";
        return line;
    }
    case ExpectWhat::Comms:
        return "expect comms " + ScriptQuoted(expect.Text);
    case ExpectWhat::CommsCount:
        return "expect comms count " + std::to_string(expect.Count);
    case ExpectWhat::Lamp:
        // Any Rgb other than LampRed is written as maroon.
        return std::string("expect lamp ") + (expect.Rgb == LampRed ? "red" : "maroon");
    case ExpectWhat::Pixel: {
        // Eight bytes fit the longest text, a '#', six digits and the NUL; an index takes at most
        // three digits.
        char colour[8];
        if (expect.ByRgb)
            snprintf(colour, sizeof colour, "#%06X", unsigned(expect.Rgb & 0xFFFFFF));
        else
            snprintf(colour, sizeof colour, "%u", unsigned(expect.Index));
        return "expect pixel " + std::to_string(expect.X) + " " + std::to_string(expect.Y) + " " +
               colour;
    }
    case ExpectWhat::Timer:
        return "expect timer " + ScriptQuoted(expect.Text);
    }
    // Reached only for a What value outside the enumerators.
    return "";
}
