/*
 * Gives the user the current display frame as a picture: DisplayImage expands and enlarges it in
 * memory, while SaveDisplayPicture checks the same scale range and leaves the PNG itself to the
 * shared writer.
 */
#include "frontends/desktop/display_export.h"

#include <string>

#include "core/frontend.h"
#include "frontends/common/display_png.h"
#include "frontends/common/frame_rgb.h"

QImage DisplayImage(int scale) {
    if (scale < 1 || scale > DisplayExportMaxScale) return {};
    // The panel's own palette expansion; pasted into other programs, a true-colour picture
    // fares better than an indexed one.
    QImage frame(DisplayWidth, DisplayHeight, QImage::Format_RGBX8888);
    ExpandFrameToRgba(DisplayPixels(), reinterpret_cast<uint32_t*>(frame.bits()));
    // Nearest-pixel scaling turns each display pixel into a scale x scale block with no blended
    // colours, so scale 2 gives a 2x2 block.
    return frame
        .scaled(DisplayWidth * scale, DisplayHeight * scale, Qt::IgnoreAspectRatio,
                Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

bool SaveDisplayPicture(const QString& path, int scale, QString& error) {
    if (scale < 1 || scale > DisplayExportMaxScale) {
        error = QStringLiteral("the scale must be from 1 to %1").arg(DisplayExportMaxScale);
        return false;
    }
    std::string reason;
    if (WriteDisplayPng(path.toLocal8Bit().toStdString(), scale, reason)) return true;
    error =
        QStringLiteral("cannot write '%1': %2").arg(path, QString::fromLocal8Bit(reason.c_str()));
    return false;
}
