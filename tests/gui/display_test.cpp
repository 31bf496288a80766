// What the display panel shows on the screen: exact palette colours, frame row r on panel
// row r + 1, the top row and the last column black, whole blocks of device pixels at other
// densities (see panel_compare.h); and the start-up without OpenGL.
#include <QFontInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/frontend.h"
#include "frontends/common/frame_rgb.h"
#include "gui_support.h"
#include "panel_compare.h"

namespace {

// The frame the instrument drew last, as the panel should show it.
std::vector<uint8_t> Drawn() {
    return std::vector<uint8_t>(DisplayPixels(), DisplayPixels() + DisplayWidth * DisplayHeight);
}

// The instrument run until its flight display shows the sensors in many colours: the altitude,
// the vertical speed, the airspeed on its yellow box.
std::vector<uint8_t> FlightDrawn(WindowProbe& w) {
    w.AltitudeBar->setValue(12500);
    w.VerticalSpeedBar->setValue(-700);
    w.AirspeedBar->setValue(2000);
    RunInstrument(w, [&](uint64_t frame) { return frame < 30; });
    return Drawn();
}

TEST(GuiDisplay, EveryFramePixelLandsOnItsPanelPixelInItsPaletteColour) {
    auto w = OpenWindow();
    const std::vector<uint8_t> frame = FlightDrawn(*w);
    w->PresentFrame();
    w->SwapFrame();
    // The swap reaches the screen through the X server; give it a moment (a loaded machine may
    // take seconds).
    EXPECT_PANEL_EQ(PanelOnceShown(*w, frame), frame);
}

TEST(GuiDisplay, RunLoopPresentsEachFrameItDraws) {
    auto w = OpenWindow();
    // The loop must show exactly what the screen drew in its last frame.
    const std::vector<uint8_t> frame = FlightDrawn(*w);
    EXPECT_PANEL_EQ(PanelOnceShown(*w, frame), frame);
}

TEST(GuiDisplay, TrueColourTableIsThePaletteInRedGreenBlueOrderAndBlackPastIt) {
    static uint8_t frame[DisplayWidth * DisplayHeight];
    static uint32_t rgba[DisplayWidth * DisplayHeight];
    for (int i = 0; i < DisplayWidth * DisplayHeight; ++i) frame[i] = uint8_t(i);
    ExpandFrameToRgba(frame, rgba);
    const auto* bytes = reinterpret_cast<const uint8_t*>(rgba);
    for (int i = 0; i < 256; ++i) {
        const uint32_t rgb = i < DisplayPaletteSize ? PaletteColour(uint8_t(i)) : 0u;
        const uint8_t expected[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
        EXPECT_EQ(memcmp(bytes + 4 * i, expected, 4), 0) << "index " << i;
    }
}

TEST(GuiDisplay, PanelIsBlackBeforeTheFirstOn) {
    auto w = OpenWindow();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return AllBlack(GrabPanel(*w)); }, 10000));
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
    uint64_t frames = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        frames = frame;
        return frame < 5;
    });
    EXPECT_GE(frames, 5u);
    EXPECT_FALSE(std::all_of(DisplayPixels(), DisplayPixels() + DisplayWidth * DisplayHeight,
                             [](uint8_t index) { return index == 0; }))
        << "the instrument drew nothing";
    EXPECT_TRUE(AllBlack(GrabPanel(*w)));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, GuiDisplayFailure,
    ::testing::Values(FailureCase{"create", "Creating Rendering Context failed."},
                      FailureCase{"makecurrent", "MakeCurrent of rendering context failed."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Step); });

} // namespace
