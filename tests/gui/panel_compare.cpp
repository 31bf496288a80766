/*
 * Turns the frame the instrument should show into 0xRRGGBB colours and checks a grab of the
 * display panel against it, one device pixel at a time. Each ExpectedFrame constructor that meets
 * unusable input sets Problem instead of filling Rgb, and PanelMismatches checks Problem before
 * anything else. PanelMismatches returns the count of differing device pixels and writes the first
 * few into a report. PanelShowsFrame wraps that count for EXPECT_PANEL_EQ, and PanelOnceShown
 * grabs again and again until the count reaches zero.
 */
#include "panel_compare.h"

#include <QSize>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/frontend.h"
#include "gui_support.h"

namespace {

constexpr int PanelWidth = DisplayWidth + 1;
constexpr int PanelHeight = DisplayHeight + 1;
// Further mismatches are only counted, so a badly wrong panel gives a short report.
constexpr int Reported = 5; // mismatching device pixels described in the report

// Lines longer than the 80-byte buffer are cut short by snprintf.
std::string Describe(const char* format, int a, int b) {
    char line[80];
    snprintf(line, sizeof line, format, a, b);
    return line;
}

} // namespace

ExpectedFrame::ExpectedFrame(const uint8_t* indices) {
    Rgb.resize(size_t(DisplayWidth) * DisplayHeight);
    // Only the low 24 bits are kept, so the alpha of the palette colour never takes part in a
    // comparison.
    for (size_t i = 0; i < Rgb.size(); ++i) Rgb[i] = PaletteColour(indices[i]) & 0xFFFFFF;
}

ExpectedFrame::ExpectedFrame(const std::vector<uint8_t>& indices) {
    // On a wrong size Rgb stays empty and Problem says why.
    if (indices.size() != size_t(DisplayWidth) * DisplayHeight) {
        Problem = "the frame has " + std::to_string(indices.size()) + " pixels, not " +
                  std::to_string(DisplayWidth * DisplayHeight);
        return;
    }
    *this = ExpectedFrame(indices.data());
}

ExpectedFrame::ExpectedFrame(const QImage& picture) {
    if (picture.size() != QSize(DisplayWidth, DisplayHeight)) {
        Problem = Describe("the frame picture is %dx%d", picture.width(), picture.height());
        return;
    }
    Rgb.reserve(size_t(DisplayWidth) * DisplayHeight);
    for (int y = 0; y < DisplayHeight; ++y)
        for (int x = 0; x < DisplayWidth; ++x) Rgb.push_back(picture.pixel(x, y) & 0xFFFFFF);
}

int PanelMismatches(const QImage& panel, const ExpectedFrame& frame, std::string& report) {
    if (!frame.Problem.empty()) {
        report += frame.Problem + "\n";
        return -1;
    }
    const qreal ratio = panel.devicePixelRatio();
    // The small epsilon keeps a ratio stored just under a whole number, such as 1.9999999, at
    // scale 2; ratios below 1 still get scale 1.
    const int scale = std::max(1, int(std::floor(ratio + 1e-6)));
    // For example, ratio 1 expects 161 x 121 and ratio 2 expects 322 x 242.
    const QSize size = QSize(PanelWidth, PanelHeight) * ratio;
    if (panel.size() != size) {
        char line[120];
        snprintf(line, sizeof line, "the panel is %dx%d device pixels, not %dx%d at ratio %g\n",
                 panel.width(), panel.height(), size.width(), size.height(), double(ratio));
        report += line;
        return -1;
    }
    // The display's place on the panel, in device pixels.
    const int left = int(std::lround((DisplayWidth * ratio - DisplayWidth * scale) / 2));
    // Half the room that whole-pixel blocks leave over, plus r for the top row: at r = 1.5 (s = 1)
    // this gives left = lround(40) = 40 and top = lround(1.5 + 30) = 32; at r = 2 it gives left 0
    // and top 2.
    const int top = int(std::lround(ratio + (DisplayHeight * ratio - DisplayHeight * scale) / 2));
    int wrong = 0;
    for (int py = 0; py < panel.height(); ++py)
        for (int px = 0; px < panel.width(); ++px) {
            const int dx = px - left, dy = py - top;
            const bool onDisplay =
                dx >= 0 && dy >= 0 && dx < DisplayWidth * scale && dy < DisplayHeight * scale;
            const int x = onDisplay ? dx / scale : -1, y = onDisplay ? dy / scale : -1;
            // Device pixels outside the scaled display are expected to be black.
            const uint32_t expected = onDisplay ? frame.Rgb[size_t(y * DisplayWidth + x)] : 0;
            const uint32_t seen = panel.pixel(px, py) & 0xFFFFFF;
            // ++wrong runs only for a mismatch, so every differing pixel is counted but only the
            // first Reported are described.
            if (seen == expected || ++wrong > Reported) continue;
            report += Describe("panel device pixel (%d, %d), ", px, py);
            report += onDisplay ? Describe("frame pixel (%d, %d)", x, y) : "outside the display";
            char colours[64];
            snprintf(colours, sizeof colours, ": shows #%06x, expected #%06x\n", unsigned(seen),
                     unsigned(expected));
            report += colours;
        }
    if (wrong > Reported) report += "... " + std::to_string(wrong - Reported) + " more\n";
    return wrong;
}

::testing::AssertionResult PanelShowsFrame(const char* panelText, const char* frameText,
                                           const QImage& panel, const ExpectedFrame& frame) {
    std::string report;
    const int wrong = PanelMismatches(panel, frame, report);
    // A result of -1 also fails, and its report then carries only the reason.
    if (wrong == 0) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << panelText << " does not show " << frameText << " at device pixel ratio "
            << panel.devicePixelRatio() << ": ";
    if (wrong > 0) failure << wrong << " device pixels differ\n";
    return failure << report;
}

QImage PanelOnceShown(const WindowProbe& w, const ExpectedFrame& frame) {
    QImage panel = GrabPanel(w);
    std::string report;
    // At most 199 more grabs, 50 ms apart, about 10 s in all. The report is cleared each time
    // since only the count matters here, and the last grab is returned even if it never matched.
    for (int attempt = 1; attempt < 200 && PanelMismatches(panel, frame, report) != 0; ++attempt) {
        QTest::qWait(50);
        report.clear();
        panel = GrabPanel(w);
    }
    return panel;
}
