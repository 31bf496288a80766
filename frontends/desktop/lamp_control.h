// The airspeed alarm lamp: a circle as wide as its box, centred in its height, in the colour the
// instrument sets every frame.
#pragma once
#include <QPainter>
#include <QWidget>
#include <cstdint>

class LampControl : public QWidget {
  public:
    LampControl(QWidget* parent, uint32_t rgb) : QWidget(parent), Rgb(rgb) {}

    void SetColour(uint32_t rgb) {
        if (rgb == Rgb) return;
        Rgb = rgb;
        update();
    }
    uint32_t Colour() const { return Rgb; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor::fromRgb(QRgb(Rgb)));
        const int diameter = qMin(width(), height());
        const qreal left = (width() - diameter) / 2.0;
        const qreal top = (height() - diameter) / 2.0;
        painter.drawEllipse(QRectF(left + 0.5, top + 0.5, diameter - 1, diameter - 1));
    }

  private:
    uint32_t Rgb;
};
