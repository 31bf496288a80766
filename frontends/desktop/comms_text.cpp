#include "frontends/desktop/comms_text.h"

#include <cstring>

namespace {

constexpr char16_t ControlPictures = 0x2400; // U+2400 + c pictures control character c
constexpr char16_t DeletePicture = 0x2421;

} // namespace

QString CommsDisplayText(const char* sentence) {
    size_t length = strlen(sentence);
    if (length > 0 && sentence[length - 1] == '\r') --length;
    QString text;
    text.reserve(int(length));
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(sentence[i]);
        if (c < 0x20)
            text += QChar(char16_t(ControlPictures + c));
        else if (c == 0x7F)
            text += QChar(DeletePicture);
        else
            text += QChar(char16_t(c)); // bytes above 0x7F read as Latin-1
    }
    return text;
}

QByteArray CommsSentText(const QString& line) {
    QByteArray bytes;
    bytes.reserve(line.size());
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if (c >= ControlPictures && c < ControlPictures + 0x20)
            bytes += char(c - ControlPictures);
        else if (c == DeletePicture)
            bytes += char(0x7F);
        else if (c <= 0xFF)
            bytes += char(c);
        else
            bytes += QString(ch).toUtf8(); // typed by the user, not sent by the instrument
    }
    return bytes;
}
