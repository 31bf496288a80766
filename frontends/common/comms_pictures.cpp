/*
 * Converts a serial sentence into the UTF-8 text the Communications box shows, and a shown line
 * back into bytes. CommsPictureText moves control bytes and DEL into the control-picture block and
 * encodes each byte with AppendUtf8. CommsSentBytes decodes with NextCharacter and undoes that
 * mapping, so a shown sentence comes back as its bytes, minus the trailing carriage return.
 */
#include "frontends/common/comms_pictures.h"

#include <cstring>

namespace {

// Control byte c maps to 0x2400 + c, filling U+2400..U+241F; DEL falls outside that run and has
// its own picture.
constexpr char32_t ControlPictures = 0x2400; // U+2400 + c pictures control character c
constexpr char32_t DeletePicture = 0x2421;

// Writes at most three bytes, which covers every code point produced here: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

// The character starting at text[at] and how many bytes it takes; a byte that does not start a
// well-formed sequence stands for itself.
char32_t NextCharacter(const std::string& text, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const auto follows = [&](size_t count) {
        if (at + count >= text.size() + 1) return false;
        for (size_t i = 1; i < count; ++i)
            if ((byte(at + i) & 0xC0) != 0x80) return false;
        return true;
    };
    // Leads 0xC0 and 0xC1 could only encode values below 0x80, so they stand for themselves.
    if (lead >= 0xC2 && lead < 0xE0 && follows(2)) {
        length = 2;
        return char32_t(lead & 0x1F) << 6 | (byte(at + 1) & 0x3F);
    }
    if (lead >= 0xE0 && lead < 0xF0 && follows(3)) {
        length = 3;
        return char32_t(lead & 0x0F) << 12 | char32_t(byte(at + 1) & 0x3F) << 6 |
               (byte(at + 2) & 0x3F);
    }
    length = 1;
    return lead;
}

} // namespace

std::string CommsPictureText(const char* sentence) {
    size_t length = std::strlen(sentence);
    if (length > 0 && sentence[length - 1] == '\r') --length;
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(sentence[i]);
        if (c < 0x20)
            AppendUtf8(text, ControlPictures + c);
        else if (c == 0x7F)
            AppendUtf8(text, DeletePicture);
        else
            AppendUtf8(text, c);
    }
    return text;
}

std::string CommsSentBytes(const std::string& shown) {
    std::string bytes;
    bytes.reserve(shown.size());
    for (size_t at = 0; at < shown.size();) {
        size_t length = 1;
        const char32_t c = NextCharacter(shown, at, length);
        // STX shows as E2 90 82, which decodes to U+2402 and goes back as byte 0x02.
        if (c >= ControlPictures && c < ControlPictures + 0x20)
            bytes += char(c - ControlPictures);
        else if (c == DeletePicture)
            bytes += char(0x7F);
        else if (c <= 0xFF && length <= 2)
            bytes += char(c);
        else
            bytes.append(shown, at, length); // typed by the user, not sent by the instrument
        at += length;
    }
    return bytes;
}
