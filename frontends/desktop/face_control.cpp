#include "frontends/desktop/face_control.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "frontends/common/window_layout.h"
#ifdef KDR7_HAVE_QT_SVG
#include <QSvgRenderer>
#endif

namespace {

constexpr int FlashMs = 150; // long enough to see, short enough for quick repeated presses
constexpr int NotchDegrees = 30;

QPainterPath PartShape(FaceControl::Part part) {
    QPainterPath path;
    const QRectF rect = FaceControl::PartRect(part);
    if (part == FaceControl::Knob)
        path.addEllipse(rect);
    else if (part != FaceControl::NoPart)
        path.addRoundedRect(rect, 5, 5);
    return path;
}

} // namespace

FaceControl::FaceControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FlashTimer.setSingleShot(true);
    FlashTimer.setInterval(FlashMs);
    connect(&FlashTimer, &QTimer::timeout, this, [this]() {
        Flashed = NoPart;
        update();
    });
}

// A cap's outline runs through the middle of its area's edge pixels.
QRectF FaceControl::PartRect(Part part) {
    const Control area = part == LeftKey    ? Control::LeftKeyArea
                         : part == RightKey ? Control::RightKeyArea
                                            : Control::KnobArea;
    if (part == NoPart) return QRectF();
    const ControlLayout& place = LayoutOf(area);
    return QRectF(place.Left + 0.5, place.Top + 0.5, place.Width - 1, place.Height - 1);
}

void FaceControl::SetHeld(Part part) {
    if (Held == part) return;
    Held = part;
    update();
}

void FaceControl::Flash(Part part) {
    Flashed = part;
    FlashTimer.start();
    update();
}

void FaceControl::TurnKnob(int notches) {
    Notch = (Notch + notches) % (360 / NotchDegrees);
    update();
}

// The picture is vector art: drawn afresh at the density it is shown at, it stays sharp at
// any scale, where a stretched bitmap would blur.
void FaceControl::RenderPicture(qreal ratio) {
    const QSize size = this->size() * ratio;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
#ifdef KDR7_HAVE_QT_SVG
    QSvgRenderer face(QStringLiteral(":/kdr7/face.svg"));
    QPainter painter(&image);
    face.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
#else
    image = QImage(QStringLiteral(":/kdr7/face.png"))
                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
#endif
    image.setDevicePixelRatio(ratio);
    Picture = QPixmap::fromImage(image);
}

void FaceControl::paintEvent(QPaintEvent*) {
    // Checked at every paint, so a move to a screen of another density or a change of the
    // scale redraws the picture for it.
    if (Picture.isNull() || Picture.devicePixelRatio() != devicePixelRatioF())
        RenderPicture(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The knob's index mark, a notch per turn, so a turn shows even when the screen does not
    // change.
    const qreal angle = qDegreesToRadians(qreal(Notch * NotchDegrees - 90));
    const QPointF along(qCos(angle), qSin(angle));
    painter.setPen(QPen(QColor(90, 90, 90), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF knobCentre = PartRect(Knob).center();
    painter.drawLine(knobCentre + along * 9, knobCentre + along * 14);

    // A pressed cap or knob darkens, as if sunk into the bezel.
    const Part pressed = PressedPart();
    if (pressed != NoPart) painter.fillPath(PartShape(pressed), QColor(0, 0, 0, 90));

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

void FaceControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void FaceControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
