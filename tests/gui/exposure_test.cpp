// Another window laid over the display panel and taken away again: the panel must show what it
// showed before, black before the first "On", the last frame after "Off" or while a dialog
// holds the running instrument.
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/graphics/framebuffer.h"
#include "core/menus/screen_machine.h"
#include "core/system/palette.h"
#include "gui_support.h"

namespace {

// Lays a plain magenta window over the panel until it shows there, then takes it away.
void CoverAndUncover(const TfrmMain& w) {
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    cover.setAutoFillBackground(true);
    QPalette magenta = cover.palette();
    magenta.setColor(QPalette::Window, QColor(255, 0, 255));
    cover.setPalette(magenta);
    cover.setGeometry(QRect(w.Panel1->mapToGlobal(QPoint(30, 20)), QSize(80, 60)));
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

// A display different in every frame (the altitude moves): only the last one may show.
void MoveAltitude(uint64_t frame) {
    SetAltitude(int32_t(frame * 977 % AltitudeMax));
}

// The panel once it stops changing.
QImage SettledPanel(const TfrmMain& w) {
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
    RunInstrument(*w, [&](uint64_t frame) {
        MoveAltitude(frame);
        return frame < 10;
    });
    const QImage last = SettledPanel(*w);
    ASSERT_FALSE(AllBlack(last));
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
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame < 10) {
            MoveAltitude(frame);
            return true;
        }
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
    EXPECT_EQ(after, last);
}

} // namespace
