// The display panel as the screen shows it, compared with the instrument's frame, device pixel
// by device pixel.
//
// The panel is 161 x 121 window pixels. At a device pixel ratio r every frame pixel is a block
// of s x s device pixels, s the largest whole number not above r (at least 1), in its exact
// palette colour; the 160s x 120s display is centred where the full-size display would lie,
// which is (0, r) on the panel; every other device pixel of the panel is black. At a whole ratio
// that puts frame row y on panel row y + 1 and frame column x on panel column x: the panel's
// top row and its last column are black.
#pragma once
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The colours the display should show, 0xRRGGBB, DisplayWidth x DisplayHeight row by row.
struct ExpectedFrame {
    // DisplayWidth x DisplayHeight palette indices, row by row.
    ExpectedFrame(const uint8_t* indices);
    ExpectedFrame(const std::vector<uint8_t>& indices);
    // A frame picture of the headless driver, at scale 1.
    ExpectedFrame(const QImage& picture);

    std::vector<uint32_t> Rgb;
    std::string Problem; // why this cannot be compared; empty when it can
};

// The device pixels of a panel grab that differ from the frame, the grab's devicePixelRatio()
// being the panel's (GrabPanel sets it). The first few go into report. A grab of the wrong size
// or a frame that cannot be compared counts as -1 with the reason in report.
int PanelMismatches(const QImage& panel, const ExpectedFrame& frame, std::string& report);

// For EXPECT_PANEL_EQ.
::testing::AssertionResult PanelShowsFrame(const char* panelText, const char* frameText,
                                           const QImage& panel, const ExpectedFrame& frame);

// Expects the panel grab to show the frame (palette indices, or a driver's frame picture).
#define EXPECT_PANEL_EQ(panel, frame) EXPECT_PRED_FORMAT2(PanelShowsFrame, panel, frame)

class WindowProbe;
// The window's panel once it shows the frame, or as it still is after some 10 s of polling: the
// X server shows a presented frame a little later, the more so on a loaded machine.
QImage PanelOnceShown(const WindowProbe& window, const ExpectedFrame& frame);
