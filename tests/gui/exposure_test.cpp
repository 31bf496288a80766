// Another window laid over the display panel and taken away again: the panel must show what it
// showed before, black before the first "On", the last frame after "Off" or while a dialog
// holds the running instrument.
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <QScrollBar>

#include "core/frontend.h"
#include "gui_support.h"
#include "panel_compare.h"

namespace {

// Lays a plain magenta window over the panel until it shows there, then takes it away.
void CoverAndUncover(const WindowProbe& w) {
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    cover.setAutoFillBackground(true);
    QPalette magenta = cover.palette();
    magenta.setColor(QPalette::Window, QColor(255, 0, 255));
    cover.setPalette(magenta);
    cover.setGeometry(QRect(w.DisplayPanel->mapToGlobal(QPoint(30, 20)), QSize(80, 60)));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    const QPoint middle = PanelOnScreen(w).center();
    ASSERT_TRUE(
        QTest::qWaitFor([&]() { return GrabScreen().pixel(middle) == qRgb(255, 0, 255); }, 10000))
        << "the cover never showed over the panel";
    cover.hide();
}

TEST(GuiExposure, BeforeTheFirstOnTheUncoveredPanelIsBlack) {
    auto w = OpenWindow();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return AllBlack(GrabPanel(*w)); }, 10000));
    CoverAndUncover(*w);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return AllBlack(GrabPanel(*w)); }, 10000));
}

// The airspeed still rising on the flight display, a different frame every few frames: only the
// last one may show.
void RisingAirspeed(WindowProbe& w) {
    w.AirspeedBar->setValue(4096);
}

// The frame the instrument drew last.
std::vector<uint8_t> Drawn() {
    return std::vector<uint8_t>(DisplayPixels(), DisplayPixels() + DisplayWidth * DisplayHeight);
}

// The panel once it stops changing.
QImage SettledPanel(const WindowProbe& w) {
    QImage last;
    EXPECT_TRUE(QTest::qWaitFor(
        [&]() {
            const QImage now = GrabPanel(w);
            const bool settled = now == last;
            last = now;
            return settled;
        },
        10000));
    return last;
}

TEST(GuiExposure, AfterOffTheUncoveredPanelShowsTheLastFramePixelForPixel) {
    auto w = OpenWindow();
    RisingAirspeed(*w);
    RunInstrument(*w, [&](uint64_t frame) { return frame < 10; });
    const QImage last = SettledPanel(*w);
    ASSERT_FALSE(AllBlack(last));
    EXPECT_PANEL_EQ(last, Drawn());
    CoverAndUncover(*w);
    QImage after;
    EXPECT_TRUE(QTest::qWaitFor(
        [&]() {
            after = GrabPanel(*w);
            return after == last;
        },
        10000));
    EXPECT_EQ(after, last);
}

// A modal dialog opened from the running instrument (a file dialog from the menu, a message)
// holds its loop; the panel uncovered meanwhile shows the frame it showed.
TEST(GuiExposure, WhileADialogHoldsTheRunningInstrumentTheUncoveredPanelShowsItsFrame) {
    auto w = OpenWindow();
    QImage last, after;
    bool dialogRan = false;
    std::vector<uint8_t> drawn;
    RisingAirspeed(*w);
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame < 10) return true;
        drawn = Drawn();
        QDialog dialog(w.get());
        dialog.setGeometry(0, 0, 60, 40); // clear of the panel
        QTimer::singleShot(0, &dialog, [&]() {
            last = SettledPanel(*w);
            CoverAndUncover(*w);
            (void)QTest::qWaitFor(
                [&]() {
                    after = GrabPanel(*w);
                    return after == last;
                },
                10000);
            dialog.accept();
        });
        dialogRan = dialog.exec() == QDialog::Accepted;
        return false;
    });
    ASSERT_TRUE(dialogRan);
    ASSERT_FALSE(AllBlack(last));
    EXPECT_PANEL_EQ(last, drawn);
    EXPECT_EQ(after, last);
}

} // namespace
