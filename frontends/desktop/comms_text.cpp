/*
 * Bridges the shared control-picture conversions to Qt strings, one function for each direction
 * between sentence and line.
 */
#include "frontends/desktop/comms_text.h"

#include "frontends/common/comms_pictures.h"

QString CommsDisplayText(const char* sentence) {
    return QString::fromStdString(CommsPictureText(sentence));
}

QByteArray CommsSentText(const QString& line) {
    return QByteArray::fromStdString(CommsSentBytes(line.toStdString()));
}
