// Another window laid over the display panel and taken away again: the panel must show what it
// showed before, black before the first "On", the last frame after "Off".
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "graphics/framebuffer.h"
#include "gui_support.h"
#include "menus/screen_machine.h"
#include "shell/core/palette.h"

namespace {

QImage PanelShot(const TfrmMain& w) {
    return GrabScreen().copy(PanelOnScreen(w));
}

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
        QTest::qWaitFor([&]() { return GrabScreen().pixel(middle) == qRgb(255, 0, 255); }, 2000))
        << "the cover never showed over the panel";
    cover.hide();
}

bool AllBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

TEST(GuiExposure, BeforeTheFirstOnTheUncoveredPanelIsBlack) {
    auto w = OpenWindow();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return AllBlack(PanelShot(*w)); }, 2000));
    CoverAndUncover(*w);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return AllBlack(PanelShot(*w)); }, 2000));
}

TEST(GuiExposure, AfterOffTheUncoveredPanelShowsTheLastFramePixelForPixel) {
    auto w = OpenWindow();
    // A screen of every colour, different in every frame: only the last one may show.
    static int shift = 0;
    static ScreenHandler const busyScreen = [] {
        ++shift;
        for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
            FrameBuffer[i] = ColorIndex(1 + (i + shift) % (PaletteSize - 1));
    };
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == 1) CurrentScreen = busyScreen;
        return frame < 10;
    });
    QImage last;
    ASSERT_TRUE(QTest::qWaitFor(
        [&]() {
            const QImage now = PanelShot(*w);
            const bool settled = now == last;
            last = now;
            return settled;
        },
        2000));
    ASSERT_FALSE(AllBlack(last));
    CoverAndUncover(*w);
    QImage after;
    EXPECT_TRUE(QTest::qWaitFor(
        [&]() {
            after = PanelShot(*w);
            return after == last;
        },
        2000));
    EXPECT_EQ(after, last);
}

} // namespace
