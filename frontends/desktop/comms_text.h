// How a serial sentence reads in the Communications box. The sentence itself (SerialLine)
// keeps its exact bytes; only its on-screen form changes.
#pragma once
#include <QByteArray>
#include <QString>

// A trailing carriage return just ends the line; every other control character shows as its
// Unicode control picture (STX as U+2402, ETX as U+2403, a CR elsewhere as U+240D).
QString CommsDisplayText(const char* sentence);

// The other way: a line of the box as bytes, control pictures back to the control characters
// they stand for, other characters as Latin-1 (anything beyond Latin-1 as UTF-8).
QByteArray CommsSentText(const QString& line);
