// The window's inputs recorded while a seeded random walk drives it through its controls, then
// replayed by the headless driver: the same display, screen, lamp and Communications lines, at
// the end and at a frame in the middle.
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "gui_support.h"
#include "panel_compare.h"
#include "record_support.h"
#include "walk.h"

namespace {

constexpr uint64_t Seed = 20261212;
constexpr int WalkSteps = 400;
constexpr int MiddleStep = 170;

// Bezel moves that switch serial output on, so the Communications box has lines to compare.
const char* const SerialOn[] = {"knob", "knob", "-", "knob", "+", "knob", "left", "left"};

QWidget* BezelControl(WindowProbe& w, const std::string& word) {
    if (word == "left") return w.LeftKeyArea;
    if (word == "right") return w.RightKeyArea;
    if (word == "knob") return w.KnobArea;
    if (word == "+") return w.KnobUpButton;
    if (word == "-") return w.KnobDownButton;
    return nullptr;
}

struct Walked {
    Shown Middle;       // the display after the middle frame
    QImage MiddlePanel; // the panel on the screen then
    long MiddleFrame = -1;
    Shown End;
    QImage EndPanel;
    QStringList Comms;
};

// Drives the window through the walk while it records into path.
Walked WalkTheWindow(const QString& path) {
    auto w = OpenWindow();
    Walked walked;
    EXPECT_TRUE(w->Tools->RecordInputsTo(path));
    const uint64_t firstFrame = w->FramesShown();
    size_t prefix = 0;
    int step = 0, wait = 0;
    uint64_t seen = 0;
    bool powerCycle = false;

    auto act = [&](uint64_t) {
        if (w->FramesShown() == seen) return true; // one move a frame
        seen = w->FramesShown();
        if (wait > 0) return --wait, true;
        if (prefix < sizeof SerialOn / sizeof SerialOn[0]) {
            QTest::mouseClick(BezelControl(*w, SerialOn[prefix++]), Qt::LeftButton);
            wait = 3;
            return true;
        }
        if (step == MiddleStep && walked.MiddleFrame < 0) {
            walked.MiddleFrame = long(w->FramesShown() - firstFrame);
            walked.Middle = ShownNow(w->LampColour());
            walked.MiddlePanel = GrabPanel(*w);
        }
        if (step >= WalkSteps) return false;
        const std::string command = WalkCommand(Seed, uint64_t(step++));
        const std::string word = command.substr(0, command.find(' '));
        const bool counted = word != "sensor" && word != command;
        const long value = counted ? std::stol(command.substr(word.size() + 1)) : 0;
        if (QWidget* control = BezelControl(*w, word)) {
            QTest::mouseClick(control, Qt::LeftButton);
            // Now and then a second input before the frame: the window drops it, and so must
            // the replay.
            if (step % 9 == 0) QTest::mouseClick(w->KnobUpButton, Qt::LeftButton);
        } else if (word == "frames") {
            wait = int(value);
        } else if (word == "ticks" || word == "clock") {
            for (long i = 0; i < value; ++i) w->ClockTick(); // as if the loop fell behind
        } else if (word == "asi") {
            w->AirspeedBar->setValue(int(value));
        } else if (word == "alt") {
            w->AltitudeBar->setValue(int(value));
        } else if (word == "vsi") {
            w->VerticalSpeedBar->setValue(int(value));
        } else if (word == "sensor") {
            w->SensorCheck->setChecked(command == "sensor on");
        } else if (word == "on") {
            QTest::mouseClick(w->OnButton, Qt::LeftButton); // restarts in place
        } else if (word == "off") {
            powerCycle = true;
            return false;
        }
        return true;
    };

    for (;;) {
        RunInstrument(*w, act);
        if (!powerCycle) break;
        powerCycle = false;
        // While off: a click stays latched until "On" clears it; the sensors still move.
        QTest::mouseClick(w->KnobArea, Qt::LeftButton);
        w->VerticalSpeedBar->setValue(1234);
        QTest::qWait(150); // a real clock tick or so while off
    }
    QTest::qWait(120);
    walked.End = ShownNow(w->LampColour());
    walked.EndPanel = GrabPanel(*w);
    walked.Comms = w->CommsBox->toPlainText().split('\n', Qt::SkipEmptyParts);
    w->Tools->StopRecording();
    EXPECT_EQ(step, WalkSteps);
    w->close();
    return walked;
}

void ExpectSame(const Shown& window, const Shown& driver, const char* where) {
    EXPECT_EQ(window.Screen, driver.Screen) << where;
    EXPECT_EQ(window.Lamp, driver.Lamp) << where;
    int differ = 0;
    for (size_t i = 0; i < window.Pixels.size(); ++i)
        differ += window.Pixels[i] != driver.Pixels[i];
    EXPECT_EQ(differ, 0) << where << ": display pixels differ";
}

class GuiRecord : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Dir = new QTemporaryDir;
        Path = Dir->filePath("walk.txt");
        Result = new Walked(WalkTheWindow(Path));
    }
    static void TearDownTestSuite() {
        delete Result;
        delete Dir;
    }
    static QTemporaryDir* Dir;
    static QString Path;
    static Walked* Result;
};
QTemporaryDir* GuiRecord::Dir = nullptr;
QString GuiRecord::Path;
Walked* GuiRecord::Result = nullptr;

TEST_F(GuiRecord, ReplayedHeadlessTheRecordingEndsOnTheSameFrameScreenAndCommunications) {
    Shown driver;
    QStringList comms;
    std::string error;
    ASSERT_TRUE(ReplayHeadless(Path.toStdString(), -1, driver, comms, error)) << error;
    ExpectSame(Result->End, driver, "last frame");
    EXPECT_PANEL_EQ(Result->EndPanel, driver.Pixels);

    ASSERT_GT(Result->Comms.size(), 100) << "serial output never came on";
    // The box keeps the recent lines only; those it keeps are the driver's last ones.
    ASSERT_LE(Result->Comms.size(), comms.size());
    EXPECT_EQ(Result->Comms, comms.mid(comms.size() - Result->Comms.size()));
}

TEST_F(GuiRecord, ReplayedHeadlessToTheMiddleFrameTheRecordingShowsWhatTheWindowShowedThen) {
    ASSERT_GT(Result->MiddleFrame, 0);
    Shown driver;
    QStringList comms;
    std::string error;
    ASSERT_TRUE(ReplayHeadless(Path.toStdString(), Result->MiddleFrame, driver, comms, error))
        << error;
    ExpectSame(Result->Middle, driver, "middle frame");
    EXPECT_PANEL_EQ(Result->MiddlePanel, driver.Pixels);
}

TEST_F(GuiRecord, TheRecordingIsAScriptTheHeadlessProgramRuns) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("\non\n")) << "power-on recorded";
    EXPECT_TRUE(text.contains("\noff\n")) << "power-off recorded";
    EXPECT_TRUE(text.contains("\nlatch ")) << "bezel inputs latched between frames";
    EXPECT_TRUE(text.contains("\nclock ")) << "clock ticks";
    EXPECT_TRUE(text.contains("\nframes ")) << "runs of frames";
    EXPECT_FALSE(text.contains("\nframes 1\nframes ")) << "runs not coalesced";
    QProcess headless;
    headless.start(KDR7_HEADLESS_PATH, {Path, Dir->path()});
    ASSERT_TRUE(headless.waitForFinished(60000));
    EXPECT_EQ(headless.exitCode(), 0) << headless.readAllStandardError().toStdString();
}

} // namespace
