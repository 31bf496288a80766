// What the display panel shows on the screen: exact palette colours, frame row r on panel
// row r + 1, the top row and the last column black; and the start-up without OpenGL.
#include <QFontInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/graphics/framebuffer.h"
#include "core/menus/screen_machine.h"
#include "core/system/palette.h"
#include "frontends/common/frame_rgb.h"
#include "gui_support.h"

namespace {

QRgb PaletteRgb(int index) {
    return qRgb(Palette[index] >> 16, (Palette[index] >> 8) & 0xFF, Palette[index] & 0xFF);
}

// Every index, with neighbours that differ in both directions.
ColorIndex PatternAt(int x, int y) {
    return ColorIndex((x + 7 * y) % PaletteSize);
}

void FillPattern() {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) FrameBuffer[x + y * ScreenWidth] = PatternAt(x, y);
}

// Compares the panel on the screen with the frame buffer; returns the number of wrong device
// pixels and describes the first few. Every frame pixel must be a block of s x s device pixels,
// s the largest whole number not above the density, in its exact palette colour; around the
// display the panel is black. At a whole density the display lies exactly where the window's
// pixels put it: frame row r on panel row r + 1, so the panel's top row and last column are
// black.
int PanelMismatches(const QImage& shot, const QRect& panel, qreal ratio, std::string& report) {
    const int scale = int(std::floor(ratio + 1e-6));
    // Where the display is: the lit pixels' bounds (the pattern lights all but a few pixels,
    // every row and column among them).
    QRect lit;
    for (int y = panel.top(); y <= panel.bottom(); ++y)
        for (int x = panel.left(); x <= panel.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != 0) lit |= QRect(x, y, 1, 1);
    char line[200];
    if (lit.size() != QSize(ScreenWidth, ScreenHeight) * scale) {
        snprintf(line, sizeof line, "display is %dx%d device pixels at density %.2f\n", lit.width(),
                 lit.height(), ratio);
        report += line;
        return -1;
    }
    const QPoint origin = lit.topLeft() - panel.topLeft();
    if (ratio == scale && origin != QPoint(0, scale)) {
        snprintf(line, sizeof line, "display at panel device pixel (%d, %d)\n", origin.x(),
                 origin.y());
        report += line;
        return -1;
    }
    int wrong = 0;
    for (int dy = 0; dy < lit.height(); ++dy)
        for (int dx = 0; dx < lit.width(); ++dx) {
            const QRgb seen = shot.pixel(lit.x() + dx, lit.y() + dy) & 0xFFFFFF;
            const QRgb expected = PaletteRgb(PatternAt(dx / scale, dy / scale)) & 0xFFFFFF;
            if (seen == expected) continue;
            if (++wrong <= 5) {
                snprintf(line, sizeof line, "display device pixel (%d, %d): %06x, expected %06x\n",
                         dx, dy, unsigned(seen), unsigned(expected));
                report += line;
            }
        }
    return wrong;
}

TEST(GuiDisplay, EveryFramePixelLandsOnItsPanelPixelInItsPaletteColour) {
    auto w = OpenWindow();
    FillPattern();
    w->PresentFrame();
    w->SwapFrame();
    const QRect panel = PanelOnScreen(*w);
    const qreal ratio = w->PanelSurface->devicePixelRatio();
    std::string report;
    int wrong = -1;
    // The swap reaches the screen through the X server; give it a moment (a loaded machine may
    // take seconds).
    for (int attempt = 0; attempt < 200 && wrong != 0; ++attempt) {
        QTest::qWait(attempt == 0 ? 0 : 50);
        report.clear();
        wrong = PanelMismatches(GrabScreen(), panel, ratio, report);
    }
    EXPECT_EQ(wrong, 0) << report;
}

TEST(GuiDisplay, RunLoopPresentsEachFrameItDraws) {
    auto w = OpenWindow();
    // A screen that leaves the pattern: the loop must show exactly what the screen drew.
    static ScreenHandler const patternScreen = [] { FillPattern(); };
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == 1) CurrentScreen = patternScreen;
        return frame < 4;
    });
    std::string report;
    int wrong = -1;
    for (int attempt = 0; attempt < 200 && wrong != 0; ++attempt) {
        QTest::qWait(attempt == 0 ? 0 : 50);
        report.clear();
        wrong = PanelMismatches(GrabScreen(), PanelOnScreen(*w),
                                w->PanelSurface->devicePixelRatio(), report);
    }
    EXPECT_EQ(wrong, 0) << report;
}

TEST(GuiDisplay, TrueColourTableIsThePaletteInRedGreenBlueOrderAndBlackPastIt) {
    static uint8_t frame[ScreenWidth * ScreenHeight];
    static uint32_t rgba[ScreenWidth * ScreenHeight];
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) frame[i] = uint8_t(i);
    ExpandFrameToRgba(frame, rgba);
    const auto* bytes = reinterpret_cast<const uint8_t*>(rgba);
    for (int i = 0; i < 256; ++i) {
        const uint32_t rgb = i < PaletteSize ? Palette[i] : 0u;
        const uint8_t expected[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
        EXPECT_EQ(memcmp(bytes + 4 * i, expected, 4), 0) << "index " << i;
    }
}

bool PanelAllBlack(const TfrmMain& w) {
    const QImage shot = GrabScreen();
    const QRect panel = PanelOnScreen(w);
    for (int y = panel.top(); y <= panel.bottom(); ++y)
        for (int x = panel.left(); x <= panel.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

TEST(GuiDisplay, PanelIsBlackBeforeTheFirstOn) {
    FillPattern(); // whatever the frame buffer holds, nothing was presented yet
    auto w = OpenWindow();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return PanelAllBlack(*w); }, 10000));
}

struct FailureCase {
    const char* Step;
    const char* Message;
};

class GuiDisplayFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GuiDisplayFailure, ShowsItsMessageOnceAndStartsWithABlackDisplay) {
    qputenv("KDR7_FAIL_GL", GetParam().Step);
    MessageBoxCatcher catcher;
    auto w = OpenWindow();
    qunsetenv("KDR7_FAIL_GL");
    EXPECT_EQ(catcher.Texts, QStringList{QString::fromUtf8(GetParam().Message)});
    EXPECT_EQ(catcher.ButtonCounts, QList<int>{1});
    EXPECT_EQ(catcher.FontPixelSizes, QList<int>{QFontInfo(w->font()).pixelSize()})
        << "the message speaks in the window's font";
    // The rest of the simulator works; the display stays black.
    FillPattern();
    uint64_t frames = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        frames = frame;
        if (frame == 1) CurrentScreen = [] { FillPattern(); };
        return frame < 5;
    });
    EXPECT_GE(frames, 5u);
    EXPECT_TRUE(PanelAllBlack(*w));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, GuiDisplayFailure,
    ::testing::Values(FailureCase{"create", "Creating Rendering Context failed."},
                      FailureCase{"makecurrent", "MakeCurrent of rendering context failed."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Step); });

} // namespace
