// The display saved as a PNG file and copied to the clipboard: every display pixel a square of
// the chosen size in its palette colour exactly.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "gui_support.h"
#include "record_support.h"

namespace {

// Pixels of the picture that are not their display pixel's palette colour.
int WrongPixels(const QImage& picture, int scale, const std::vector<uint8_t>& display) {
    int wrong = 0;
    // Each picture pixel maps back to its display pixel by integer division, and the alpha byte is
    // masked off before comparing; at scale 3, picture pixel (7, 4) belongs to display pixel (2,
    // 1).
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            wrong += (picture.pixel(x, y) & 0xFFFFFF) !=
                     PaletteColour(display[size_t(y / scale * DisplayWidth + x / scale)]);
    return wrong;
}

// The instrument run until its flight display is drawn, then switched off.
std::unique_ptr<WindowProbe> WindowShowingAFrame() {
    auto w = OpenWindow();
    // The callback keeps the loop going while the frame count is under 40, so the run ends on
    // frame 40, well after the flight display is drawn.
    RunInstrument(*w, [](uint64_t frame) { return frame < 40; });
    return w;
}

TEST(GuiExport, SavedAtEachScaleThePictureIsTheDisplayInItsExactColours) {
    QTemporaryDir dir;
    auto w = WindowShowingAFrame();
    // Taken once after the run has ended, so every scale below is checked against the same display
    // pixels.
    const Shown shown = ShownNow(0);
    for (int scale : {1, 3, 8}) {
        const QString path = dir.filePath(QString("display-%1.png").arg(scale));
        ASSERT_TRUE(w->Tools->SaveDisplayTo(path, scale)) << scale;
        const QImage picture(path);
        // The display is 160 by 120 pixels, so scale 8 must give a 1280 by 960 picture.
        ASSERT_EQ(picture.size(), QSize(160 * scale, 120 * scale)) << scale;
        EXPECT_EQ(WrongPixels(picture, scale, shown.Pixels), 0) << scale;
    }
    w->close();
}

TEST(GuiExport, SavingWhereNothingCanBeWrittenSaysSo) {
    QTemporaryDir dir;
    auto w = WindowShowingAFrame();
    MessageBoxCatcher boxes;
    const QString nowhere = dir.filePath("no-such-folder/display.png");
    EXPECT_FALSE(w->Tools->SaveDisplayTo(nowhere, 2));
    // Scale 9 lies outside 1 to 8, so it is refused with its own box and no file is made.
    EXPECT_FALSE(w->Tools->SaveDisplayTo(dir.filePath("too-big.png"), 9));
    // The boxes may appear after the save calls return, so wait up to ten seconds for both.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return boxes.Texts.size() == 2; }, 10000));
    ASSERT_EQ(boxes.Texts.size(), 2);
    const QString said = boxes.Texts.join('\n'); // the boxes may be found in either order
    EXPECT_TRUE(said.contains("no-such-folder")) << said.toStdString();
    EXPECT_TRUE(said.contains("1 to 8")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("too-big.png")));
    w->close();
}

TEST(GuiExport, CopiedTheClipboardHoldsTheDisplayAsAPicture) {
    auto w = WindowShowingAFrame();
    const Shown shown = ShownNow(0);
    QTemporaryDir dir;
    // Saving at scale 2 first sets the scale the copy uses, which is why the clipboard picture
    // must be 320 by 240.
    ASSERT_TRUE(w->Tools->SaveDisplayTo(dir.filePath("scale.png"), 2)); // the scale copies use too
    w->CopyDisplayAction->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(320, 240));
    EXPECT_EQ(WrongPixels(copied, 2, shown.Pixels), 0);
    w->close();
}

TEST(GuiRecordFailure, ARecordFileThatCannotBeWrittenSaysSoAndTheInstrumentRunsOn) {
    QTemporaryDir dir;
    auto w = OpenWindow();
    MessageBoxCatcher boxes;
    const QString nowhere = dir.filePath("no-such-folder/inputs.txt");
    uint64_t frames = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        // The failed start at frame 5 must not end the run: the loop still goes on to frame 100.
        if (frame == 5) { EXPECT_FALSE(w->Tools->RecordInputsTo(nowhere)); }
        frames = frame;
        return frame < 100;
    });
    EXPECT_GE(frames, 100u);
    // After the failure nothing records, and the stop action stays disabled.
    EXPECT_FALSE(w->Tools->Recording());
    EXPECT_FALSE(w->StopRecordingAction->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 10000));
    ASSERT_FALSE(boxes.Texts.isEmpty());
    EXPECT_TRUE(boxes.Texts[0].contains("no-such-folder")) << boxes.Texts[0].toStdString();
    w->close();
}

} // namespace
