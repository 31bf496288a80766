// Scripts played in the window: through its own controls, frame for frame as the headless driver
// runs them; a wrong line refused before anything moves; any input of the user stops the play.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "gui_support.h"
#include "record_support.h"
#include "shell/core/run_loop.h"

namespace {

QString WriteScript(const QTemporaryDir& dir, const char* name, const char* text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// Bezel lines run their own frame, "ticks" a frame after each tick, "clock" none; "shot" and
// "comms" write nothing in the window.
const char* const Flight = "sensor on\n"
                           "alt 4321\n"
                           "vsi -700\n"
                           "on\n"
                           "asi 3000\n"
                           "frames 90\n"
                           "knob\n"
                           "latch knob\n"
                           "latch +\n"
                           "frames 2\n"
                           "-\n"
                           "ticks 4\n"
                           "clock 3\n"
                           "frames 5\n"
                           "sensor off\n"
                           "shot played.png\n"
                           "comms played.txt\n"
                           "left\n"
                           "left\n"
                           "ticks 3\n"
                           "off\n";

TEST(GuiPlay, APlayedScriptMovesTheControlsAndEndsOnTheDriversFrame) {
    QTemporaryDir dir;
    const QString path = WriteScript(dir, "flight.txt", Flight);
    auto w = OpenWindow();
    // The window's clock has ticked while it opened; the driver's starts at zero.
    TickCount = BlinkTicks = BlinkPhase = 0;
    ASSERT_TRUE(w->PlayInputsFrom(path)); // returns when "off" has ended the run loop
    EXPECT_FALSE(w->Playing());
    EXPECT_FALSE(w->LoopRunning());
    EXPECT_EQ(w->ScrollBar29->value(), 4321);
    EXPECT_EQ(w->Label57->text(), "4321");
    EXPECT_EQ(w->ScrollBar2->value(), -700);
    EXPECT_EQ(w->ScrollBar1->value(), 3000);
    EXPECT_FALSE(w->CheckBox1->isChecked());
    const Shown window = ShownNow(w->LampColour());
    const QImage panel = GrabScreen().copy(PanelOnScreen(*w));

    Shown driver;
    QStringList comms;
    std::string error;
    ASSERT_TRUE(ReplayHeadless(path.toStdString(), -1, driver, comms, error)) << error;
    EXPECT_EQ(window.Screen, driver.Screen);
    EXPECT_EQ(window.Pixels, driver.Pixels);
    std::string report;
    EXPECT_EQ(PanelMismatches(panel, driver.Pixels, report), 0) << report;
    EXPECT_FALSE(QFile::exists(dir.filePath("played.png")));
    EXPECT_FALSE(QFile::exists("played.png"));
    w->close();
}

TEST(GuiPlay, AScriptWithAWrongLineIsRefusedWithItsNumberBeforeAnythingMoves) {
    QTemporaryDir dir;
    const struct {
        const char* Text;
        const char* Says;
    } cases[] = {
        {"on\nalt 500\nfrobnicate\n", "line 3"},
        {"on\n\n# fine\nasi 5000\n", "line 4"},
        {"alt 10\nframes -1\n", "line 2"},
        {"on\nleft now\n", "line 2"},
    };
    auto w = OpenWindow();
    MessageBoxCatcher boxes;
    for (const auto& c : cases) {
        const uint64_t frames = w->FramesShown();
        EXPECT_FALSE(w->PlayInputsFrom(WriteScript(dir, "wrong.txt", c.Text))) << c.Text;
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 2000)) << c.Text;
        ASSERT_FALSE(boxes.Texts.isEmpty());
        EXPECT_TRUE(boxes.Texts.takeLast().contains(c.Says)) << c.Text;
        EXPECT_FALSE(w->LoopRunning());
        EXPECT_EQ(w->FramesShown(), frames);
        EXPECT_EQ(w->ScrollBar29->value(), 0);
        EXPECT_EQ(w->ScrollBar1->value(), 0);
    }
    EXPECT_FALSE(w->PlayInputsFrom(dir.filePath("missing.txt")));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 2000));
    w->close();
}

TEST(GuiPlay, AnyInputOfTheUserStopsThePlayAndTheInstrumentGoesOn) {
    QTemporaryDir dir;
    const QString path = WriteScript(dir, "long.txt", "on\nasi 2000\nframes 10000000\n");
    const struct {
        const char* Name;
        std::function<void(TfrmMain&)> Input;
    } inputs[] = {
        {"+ button", [](TfrmMain& w) { QTest::mouseClick(w.Button3, Qt::LeftButton); }},
        {"knob click", [](TfrmMain& w) { QTest::mouseClick(w.Image8, Qt::LeftButton); }},
        {"scroll bar", [](TfrmMain& w) { w.ScrollBar29->setValue(77); }},
        {"check box", [](TfrmMain& w) { w.CheckBox1->click(); }},
    };
    auto w = OpenWindow();
    for (const auto& input : inputs) {
        bool wasPlaying = false, stopped = false;
        uint64_t framesAtInput = 0;
        QTimer::singleShot(0, w.get(), [&]() { w->PlayInputsFrom(path); });
        // The played script starts the run loop; this runs inside it.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            if (!w->LoopRunning()) return;
            if (!wasPlaying && w->Playing() && w->FramesShown() > 50) {
                wasPlaying = true;
                input.Input(*w);
                stopped = !w->Playing();
                framesAtInput = w->FramesShown();
            } else if (wasPlaying && w->FramesShown() > framesAtInput + 20) {
                QTest::mouseClick(w->Button2, Qt::LeftButton);
            }
        });
        poll.start();
        EXPECT_TRUE(QTest::qWaitFor([&]() { return wasPlaying && !w->LoopRunning(); }, 20000))
            << input.Name;
        poll.stop();
        EXPECT_TRUE(stopped) << input.Name;
        EXPECT_GT(w->FramesShown(), framesAtInput + 20) << input.Name << ": the instrument ran on";
        EXPECT_EQ(w->ScrollBar1->value(), 2000) << input.Name;
    }
    w->close();
}

TEST(GuiPlay, TheDemoFlightIsShippedWithTheProgramAndPlaysUntilTheUserTakesOver) {
    auto w = OpenWindow();
    QFile demo(":/kdr7/demo-flight.txt");
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    MessageBoxCatcher boxes;
    bool played = false;
    QTimer poll; // runs inside the run loop the demo starts
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (!w->LoopRunning() || w->FramesShown() < 30 || played) return;
        played = w->Playing();
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    });
    poll.start();
    QTimer::singleShot(0, w.get(), [&]() { w->DemoFlight1->trigger(); });
    EXPECT_TRUE(QTest::qWaitFor([&]() { return played && !w->LoopRunning(); }, 20000));
    poll.stop();
    EXPECT_TRUE(played);
    EXPECT_FALSE(w->Playing());
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join("; ").toStdString();
    w->close();
}

} // namespace
