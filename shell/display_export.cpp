/*
 * Produces the display's current frame at a chosen scale, either as a QImage for pasting or as a
 * PNG file. Both functions reject a scale outside 1 to DisplayExportMaxScale before any encoding.
 */
#include "shell/display_export.h"

#include <string>
#include <vector>

#include "display_png.h"

QImage DisplayImage(int scale) {
    std::vector<uint8_t> png;
    // An empty QImage means either the scale was out of range or the encoding failed.
    if (scale < 1 || scale > DisplayExportMaxScale || !EncodeDisplayPng(scale, png)) return {};
    // Pasted into other programs, a true-colour picture fares better than an indexed one.
    return QImage::fromData(png.data(), int(png.size()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

bool SaveDisplayPicture(const QString& path, int scale, QString& error) {
    if (scale < 1 || scale > DisplayExportMaxScale) {
        error = QStringLiteral("the scale must be from 1 to %1").arg(DisplayExportMaxScale);
        return false;
    }
    std::string why;
    if (WriteDisplayPng(path.toLocal8Bit().toStdString(), scale, why)) return true;
    // The reason is decoded with the same local 8-bit encoding that was used to pass the path.
    error = QString::fromLocal8Bit(why.c_str());
    return false;
}
