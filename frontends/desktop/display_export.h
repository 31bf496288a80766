// The display as a picture for the user: saved as a PNG file or put on the clipboard, each
// display pixel a square of whole screen pixels in the palette's exact colours.
#pragma once
#include <QImage>
#include <QString>

#include "frontends/common/menu_table.h"

constexpr int DisplayExportMaxScale = DisplaySaveMaxScale;

// The display as it is now; a null image when the scale is outside 1..DisplayExportMaxScale.
QImage DisplayImage(int scale);

// Writes the display to path; false with the reason in error when it cannot.
bool SaveDisplayPicture(const QString& path, int scale, QString& error);
