// Scripts played in the window: through its own controls, frame for frame as the headless driver
// runs them; a wrong line or an empty script refused before anything moves; any input of the
// user stops the play; the demo flight the same whatever ran before; a recording cut short by a
// failed write still replays.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

#include "gui_support.h"
#include "panel_compare.h"
#include "record_support.h"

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
    FreshProgramState();
    ASSERT_TRUE(w->Tools->PlayInputsFrom(path)); // returns when "off" has ended the run loop
    EXPECT_FALSE(w->Tools->Playing());
    EXPECT_FALSE(w->LoopRunning());
    EXPECT_EQ(w->AltitudeBar->value(), 4321);
    EXPECT_EQ(w->AltitudeValue->text(), "4321");
    EXPECT_EQ(w->VerticalSpeedBar->value(), -700);
    EXPECT_EQ(w->AirspeedBar->value(), 3000);
    EXPECT_FALSE(w->SensorCheck->isChecked());
    const Shown window = ShownNow(w->LampColour());
    const QImage panel = GrabPanel(*w);

    Shown driver;
    QStringList comms;
    std::string error;
    ASSERT_TRUE(ReplayHeadless(path.toStdString(), -1, driver, comms, error)) << error;
    EXPECT_EQ(window.Screen, driver.Screen);
    EXPECT_EQ(window.Pixels, driver.Pixels);
    EXPECT_PANEL_EQ(panel, driver.Pixels);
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
        {"", "holds no inputs"},
        {"# only a comment\n\nshot a.png\ncomms a.txt\n", "holds no inputs"},
    };
    auto w = OpenWindow();
    MessageBoxCatcher boxes;
    for (const auto& c : cases) {
        const uint64_t frames = w->FramesShown();
        EXPECT_FALSE(w->Tools->PlayInputsFrom(WriteScript(dir, "wrong.txt", c.Text))) << c.Text;
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 60000)) << c.Text;
        ASSERT_FALSE(boxes.Texts.isEmpty());
        EXPECT_TRUE(boxes.Texts.takeLast().contains(c.Says)) << c.Text;
        EXPECT_FALSE(w->LoopRunning());
        EXPECT_EQ(w->FramesShown(), frames);
        EXPECT_EQ(w->AltitudeBar->value(), 0);
        EXPECT_EQ(w->AirspeedBar->value(), 0);
    }
    EXPECT_FALSE(w->Tools->PlayInputsFrom(dir.filePath("missing.txt")));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 60000));
    w->close();
}

TEST(GuiPlay, AnyInputOfTheUserStopsThePlayAndTheInstrumentGoesOn) {
    QTemporaryDir dir;
    const QString path = WriteScript(dir, "long.txt", "on\nasi 2000\nframes 10000000\n");
    const struct {
        const char* Name;
        std::function<void(WindowProbe&)> Input;
    } inputs[] = {
        {"+ button", [](WindowProbe& w) { QTest::mouseClick(w.KnobUpButton, Qt::LeftButton); }},
        {"knob click", [](WindowProbe& w) { QTest::mouseClick(w.KnobArea, Qt::LeftButton); }},
        {"scroll bar", [](WindowProbe& w) { w.AltitudeBar->setValue(77); }},
        {"check box", [](WindowProbe& w) { w.SensorCheck->click(); }},
    };
    auto w = OpenWindow();
    for (const auto& input : inputs) {
        bool wasPlaying = false, stopped = false;
        uint64_t framesAtInput = 0;
        QTimer::singleShot(0, w.get(), [&]() { w->Tools->PlayInputsFrom(path); });
        // The played script starts the run loop; this runs inside it.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            if (!w->LoopRunning()) return;
            if (!wasPlaying && w->Tools->Playing() && w->FramesShown() > 50) {
                wasPlaying = true;
                input.Input(*w);
                stopped = !w->Tools->Playing();
                framesAtInput = w->FramesShown();
            } else if (wasPlaying && w->FramesShown() > framesAtInput + 20) {
                QTest::mouseClick(w->OffButton, Qt::LeftButton);
            }
        });
        poll.start();
        EXPECT_TRUE(QTest::qWaitFor([&]() { return wasPlaying && !w->LoopRunning(); }, 120000))
            << input.Name;
        poll.stop();
        EXPECT_TRUE(stopped) << input.Name;
        EXPECT_GT(w->FramesShown(), framesAtInput + 20) << input.Name << ": the instrument ran on";
        EXPECT_EQ(w->AirspeedBar->value(), 2000) << input.Name;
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
        played = w->Tools->Playing();
        QTest::mouseClick(w->OffButton, Qt::LeftButton);
    });
    poll.start();
    QTimer::singleShot(0, w.get(), [&]() { w->DemoAction->trigger(); });
    EXPECT_TRUE(QTest::qWaitFor([&]() { return played && !w->LoopRunning(); }, 120000));
    poll.stop();
    EXPECT_TRUE(played);
    EXPECT_FALSE(w->Tools->Playing());
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join("; ").toStdString();
    w->close();
}

// F5, F2 for the TIMERS page, then the demo: it plays from a freshly started instrument, on
// the flight display, to the very frame the headless driver shows for it.
TEST(GuiPlay, TheDemoFlightPlaysFromAFreshInstrumentWhateverRanBefore) {
    QTemporaryDir dir;
    QFile demo(":/kdr7/demo-flight.txt");
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QString path = dir.filePath("demo-flight.txt");
    {
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(demo.readAll());
    }
    auto w = OpenWindow();
    MessageBoxCatcher boxes;
    const uint32_t loops = w->LoopsEntered(); // "On" enters the next, the demo the one after
    const uint64_t played = 15; // frames of the demo, still before its first knob press
    bool onTimersPage = false;
    uint64_t lastFrameBefore = 0; // the last frame before the demo
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (w->LoopRunning() && w->LoopsEntered() >= loops + 2 &&
            w->FramesShown() >= lastFrameBefore + played)
            QTest::mouseClick(w->OffButton, Qt::LeftButton);
    });
    poll.start();
    std::vector<uint8_t> flight; // the flight display, as the sensors at zero keep it
    RunInstrument(*w, [&](uint64_t frame) {
        const Shown now = ShownNow(w->LampColour());
        if (frame == 3) flight = now.Pixels;
        const bool turned = frame > 3 && now.Pixels != flight;
        if (frame % 5 == 3 && !turned) PressKey(Qt::Key_F2);
        if (turned && !onTimersPage) {
            onTimersPage = true;
            lastFrameBefore = w->FramesShown();
            // A sensor moved and the altitude sensor failed: the demo's "fresh" sets them back.
            w->AirspeedBar->setValue(3000);
            w->SensorCheck->setChecked(false);
            w->DemoAction->trigger(); // ends this run; the demo runs the instrument anew
        }
        return frame < 1000 || onTimersPage;
    });
    ASSERT_TRUE(onTimersPage) << "F2 did not turn to the TIMERS page";
    EXPECT_TRUE(QTest::qWaitFor(
        [&]() { return w->LoopsEntered() >= loops + 2 && !w->LoopRunning(); }, 60000));
    poll.stop();
    EXPECT_STREQ(CurrentScreenName(), "HomeScreen"); // and its first page, as the frame shows
    EXPECT_TRUE(w->SensorCheck->isChecked());
    const Shown window = ShownNow(w->LampColour());
    Shown driver;
    QStringList comms;
    std::string error;
    ASSERT_TRUE(ReplayHeadless(path.toStdString(), long(w->FramesShown() - lastFrameBefore), driver,
                               comms, error))
        << error;
    EXPECT_EQ(window.Screen, driver.Screen);
    EXPECT_EQ(window.Pixels, driver.Pixels);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join("; ").toStdString();
    w->close();
}

// A recording begun before "on" starts with the clock's ticks while off (up to 219): nothing
// shows them, so they are taken at once and the first frame comes without waiting them out.
// Counted in the window's own clock ticks: waited out, they would take 219 of them.
TEST(GuiPlay, TicksBeforeTheFirstOnAreTakenAtOnce) {
    QTemporaryDir dir;
    const QString path = WriteScript(dir, "late.txt", "alt 300\nclock 219\non\nticks 2\noff\n");
    auto w = OpenWindow();
    int windowTicks = -1, ticksNow = 0;
    QObject::connect(w->ClockTimer, &QTimer::timeout, [&]() { ++ticksNow; });
    const uint64_t before = w->FramesShown();
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (windowTicks < 0 && w->FramesShown() > before) windowTicks = ticksNow;
    });
    poll.start();
    ASSERT_TRUE(w->Tools->PlayInputsFrom(path)); // returns when "off" has ended the run loop
    poll.stop();
    EXPECT_FALSE(w->Tools->Playing());
    EXPECT_GE(windowTicks, 0);
    EXPECT_LT(windowTicks, 50) << "window clock ticks before the first played frame";
    EXPECT_EQ(w->FramesShown() - before, 2u);
    w->close();
}

// While a script plays, the title and the status line say which and how far; File > Stop
// Playing stops it, and the instrument goes on.
TEST(GuiPlay, APlayingScriptShowsItsProgressAndStopsFromTheMenu) {
    QTemporaryDir dir;
    const QString path = WriteScript(dir, "slow.txt", "on\nticks 20\nticks 20\noff\n");
    auto w = OpenWindow();
    EXPECT_FALSE(w->StopPlayingAction->isEnabled());
    QStringList titles;
    bool stopped = false;
    uint64_t framesAtStop = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (!w->LoopRunning()) return;
        if (w->Tools->Playing() && (titles.isEmpty() || titles.last() != w->windowTitle()))
            titles << w->windowTitle();
        if (w->Tools->Playing() && w->Tools->PlayedPercent() >= 50 && !stopped) {
            EXPECT_TRUE(w->StopPlayingAction->isEnabled());
            EXPECT_EQ(w->StatusBar->currentMessage(),
                      QStringLiteral("Playing slow.txt: %1 %").arg(w->Tools->PlayedPercent()));
            w->StopPlayingAction->trigger();
            stopped = true;
            framesAtStop = w->FramesShown();
        } else if (stopped && w->FramesShown() > framesAtStop + 20) {
            QTest::mouseClick(w->OffButton, Qt::LeftButton);
        }
    });
    poll.start();
    QTimer::singleShot(0, w.get(), [&]() { w->Tools->PlayInputsFrom(path); });
    EXPECT_TRUE(QTest::qWaitFor([&]() { return stopped && !w->LoopRunning(); }, 60000));
    poll.stop();
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_TRUE(titles.first().startsWith("Playing slow.txt: ")) << titles.first().toStdString();
    EXPECT_TRUE(titles.contains("Playing slow.txt: 50 % - Tovek KDR-7 Simulator"))
        << titles.join(", ").toStdString();
    EXPECT_FALSE(w->Tools->Playing());
    EXPECT_GT(w->FramesShown(), framesAtStop + 20) << "the instrument ran on";
    EXPECT_EQ(w->windowTitle(), "Tovek KDR-7 Simulator");
    EXPECT_TRUE(w->StatusBar->currentMessage().isEmpty());
    EXPECT_FALSE(w->StopPlayingAction->isEnabled());
    w->close();
}

// A full disk, played by a file size limit: the write that reaches it stops part way through a
// line. The recording keeps whole lines only, says it was cut short and where, and the driver
// replays it to its last line.
TEST(GuiRecordCut, ARecordingCutByAFailedWriteEndsOnAWholeLineAndReplays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.txt");
    constexpr rlim_t Limit = 2500;
    auto w = OpenWindow();
    MessageBoxCatcher boxes;
    ASSERT_TRUE(w->Tools->RecordInputsTo(path));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = Limit;
    auto* const previous = signal(SIGXFSZ, SIG_IGN); // the write fails instead
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    RunInstrument(*w, [&](uint64_t frame) {
        w->AirspeedBar->setValue(int(frame % 4000)); // a line a frame
        return w->Tools->Recording();
    });
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(w->Tools->Recording());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 10000));
    const QString message = boxes.Texts.first();
    EXPECT_TRUE(message.contains("cut short")) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_LE(text.size(), qint64(Limit));
    EXPECT_GT(text.size(), qint64(Limit) / 2);
    ASSERT_TRUE(text.endsWith('\n'));
    const int lines = int(text.count('\n'));
    EXPECT_TRUE(message.contains(QStringLiteral("line %1,").arg(lines))) << message.toStdString();
    // Its last line is one the window wrote whole: the driver runs every line.
    const QList<QByteArray> all = text.trimmed().split('\n');
    EXPECT_TRUE(all.last().startsWith("asi ") || all.last().startsWith("frames ") ||
                all.last().startsWith("clock "))
        << all.last().toStdString();
    Shown driver;
    QStringList comms;
    std::string error;
    EXPECT_TRUE(ReplayHeadless(path.toStdString(), -1, driver, comms, error)) << error;
    w->close();
}

} // namespace
