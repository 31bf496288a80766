// The instrument's state saved and loaded in the window (File > Save State, Load State), passed
// between the window and the headless driver, and recordings begun while the instrument runs:
// what the panel shows against what kdr7-headless draws for the same state.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "frontends/common/snapshot.h"
#include "gui_support.h"
#include "panel_compare.h"
#include "record_support.h"

namespace {

// The last frame kdr7-headless draws for the script, at one pixel per display pixel; a null
// picture when the driver fails (the test then says why).
QImage DriverFrame(const QTemporaryDir& dir, const QString& name, const QByteArray& script) {
    const QString path = dir.filePath(name + ".txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QImage();
    file.write(script + "\nscale 1\nshot " + name.toUtf8() + ".png\n");
    file.close();
    QProcess headless;
    headless.start(KDR7_HEADLESS_PATH, {path, dir.path()});
    if (!headless.waitForFinished(120000) || headless.exitCode() != 0) {
        ADD_FAILURE() << name.toStdString() << ": "
                      << headless.readAllStandardError().toStdString();
        return QImage();
    }
    return QImage(dir.filePath(name + ".png"));
}

// Display pixels whose palette colour is not the picture's.
int PixelsUnlike(const std::vector<uint8_t>& pixels, const QImage& picture) {
    if (picture.size() != QSize(DisplayWidth, DisplayHeight)) return -1;
    int unlike = 0;
    for (int y = 0; y < DisplayHeight; ++y)
        for (int x = 0; x < DisplayWidth; ++x)
            unlike += (picture.pixel(x, y) & 0xFFFFFF) !=
                      PaletteColour(pixels[size_t(x + y * DisplayWidth)]);
    return unlike;
}

std::vector<uint8_t> Drawn() {
    return std::vector<uint8_t>(DisplayPixels(), DisplayPixels() + DisplayWidth * DisplayHeight);
}

// Saved while the airspeed was still rising, changed (the main menu, the sensors moved) and
// loaded again while running, the instrument goes on from the saved state: the frames after
// the save and after the load are the driver's frames after loading the file. Loaded while off,
// the panel shows the saved frame and the scroll bars the saved sensors.
TEST(GuiState, SavedAndLoadedTheInstrumentGoesOnAsFromTheSavedState) {
    QTemporaryDir dir;
    const QString state = dir.filePath("state.kdr7");
    auto w = OpenWindow();
    w->ClockTimer->stop(); // only frames: the clock would tick in real time
    w->AltitudeBar->setValue(12500);
    w->VerticalSpeedBar->setValue(-700);
    enum { Settle, Saved, Changed, Loaded, Done } stage = Settle;
    uint64_t savedAt = 0, loadedAt = 0;
    long afterSave = 0, afterLoad = 0;
    std::vector<uint8_t> saved, goneOn, cameBack;
    RunInstrument(*w, [&](uint64_t frame) {
        switch (stage) {
        case Settle:
            if (frame == 28) w->AirspeedBar->setValue(2000); // the airspeed starts to rise
            if (frame < 30) return true;
            EXPECT_TRUE(w->Tools->SaveStateTo(state));
            saved = Drawn();
            savedAt = frame;
            stage = Saved;
            return true;
        case Saved:
            if (frame < savedAt + 60) return true;
            goneOn = Drawn();
            afterSave = long(frame - savedAt);
            // Something for the load to undo.
            QTest::mouseClick(w->KnobArea, Qt::LeftButton);
            w->AirspeedBar->setValue(0);
            w->AltitudeBar->setValue(300);
            stage = Changed;
            return true;
        case Changed:
            if (frame < savedAt + afterSave + 20) return true;
            EXPECT_STREQ(CurrentScreenName(), "MainMenuScreen");
            EXPECT_TRUE(w->Tools->LoadStateFrom(state));
            loadedAt = frame;
            stage = Loaded;
            return true;
        case Loaded:
            if (frame < loadedAt + 60) return true;
            cameBack = Drawn();
            afterLoad = long(frame - loadedAt);
            stage = Done;
            return false;
        default:
            return false;
        }
    });
    ASSERT_EQ(stage, Done);
    EXPECT_EQ(w->AltitudeBar->value(), 12500) << "the bars show the loaded sensors";
    EXPECT_EQ(w->AirspeedBar->value(), 2000);
    const auto driverAfter = [&](long frames) {
        return DriverFrame(dir, QString("after-%1").arg(frames),
                           "on\nload state.kdr7\nframes " + QByteArray::number(frames));
    };
    EXPECT_EQ(PixelsUnlike(goneOn, driverAfter(afterSave)), 0) << "after the save";
    EXPECT_EQ(PixelsUnlike(cameBack, driverAfter(afterLoad)), 0) << "after the load";
    EXPECT_NE(saved, goneOn) << "the airspeed was still rising when the state was saved";

    // Off: the panel shows the loaded frame at once and waits for On.
    const uint64_t framesBefore = w->FramesShown();
    ASSERT_TRUE(w->Tools->LoadStateFrom(state));
    EXPECT_EQ(Drawn(), saved);
    EXPECT_PANEL_EQ(PanelOnceShown(*w, saved), saved);
    EXPECT_EQ(w->FramesShown(), framesBefore);
    EXPECT_FALSE(w->LoopRunning());
    w->close();
}

// Whatever is wrong with the file, the message names it, and the instrument, the panel and the
// controls stay exactly as they were.
TEST(GuiState, ABadStateIsRefusedWithItsReasonAndChangesNothing) {
    QTemporaryDir dir;
    auto w = OpenWindow();
    w->AirspeedBar->setValue(2500);
    RunInstrument(*w, [&](uint64_t frame) { return frame < 40; });
    w->ClockTimer->stop(); // the clock would move the instrument on while off
    const std::vector<uint8_t> good = SaveSnapshot();
    const std::vector<uint8_t> shown = Drawn();
    const QImage panel = PanelOnceShown(*w, shown);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray whole(reinterpret_cast<const char*>(good.data()), qsizetype(good.size()));
    const struct {
        QString Path;
        const char* Said;
    } cases[] = {
        {dir.filePath("missing.kdr7"), "No such file"},
        {write("picture.kdr7", "\x89PNG\r\n\x1a\n and the rest"), "not a KDR-7 snapshot"},
        {write("cut.kdr7", whole.left(whole.size() / 2)), "CRC-32 does not match"},
    };
    for (const auto& c : cases) {
        MessageBoxCatcher boxes;
        EXPECT_FALSE(w->Tools->LoadStateFrom(c.Path)) << c.Said;
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 10000)) << c.Said;
        const QString said = boxes.Texts.join('\n');
        EXPECT_TRUE(said.contains(c.Said)) << said.toStdString();
        EXPECT_TRUE(said.contains(QFileInfo(c.Path).fileName())) << said.toStdString();
        EXPECT_EQ(SaveSnapshot(), good) << c.Said << ": the instrument changed";
        EXPECT_EQ(GrabPanel(*w), panel) << c.Said;
        EXPECT_EQ(w->AirspeedBar->value(), 2500) << c.Said;
    }
    w->close();
}

// A state the driver saved shows in the window as the driver showed it, and one the window saved
// shows in the driver as the window showed it; loaded while off, both wait for On.
TEST(GuiState, StatesPassBetweenTheDriverAndTheWindow) {
    QTemporaryDir dir;
    const QImage driverShown = DriverFrame(
        dir, "driver-saved",
        "on\nalt 2500\nasi 3000\nticks 40\nknob\nknob\nframes 2\nsave driver.kdr7\nframes 5");
    ASSERT_FALSE(driverShown.isNull());
    auto w = OpenWindow();
    ASSERT_TRUE(w->Tools->LoadStateFrom(dir.filePath("driver.kdr7")));
    EXPECT_EQ(PixelsUnlike(Drawn(), driverShown), 0);
    EXPECT_PANEL_EQ(PanelOnceShown(*w, driverShown), driverShown);
    EXPECT_STREQ(CurrentScreenName(), "MainMenuScreen");
    EXPECT_EQ(w->AltitudeBar->value(), 2500);
    EXPECT_EQ(w->AirspeedBar->value(), 3000);

    w->VerticalSpeedBar->setValue(900);
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == 3) QTest::mouseClick(w->KnobUpButton, Qt::LeftButton);
        return frame < 20;
    });
    ASSERT_TRUE(w->Tools->SaveStateTo(dir.filePath("window.kdr7")));
    EXPECT_EQ(PixelsUnlike(Drawn(), DriverFrame(dir, "window-saved", "load window.kdr7")), 0);
    w->close();
}

// Begun while the instrument runs, after inputs the file never sees, a recording replayed by
// kdr7-headless ends on the very frame the window's panel shows.
TEST(GuiRecordWhileRunning, ReplayedByTheDriverTheRecordingEndsOnTheWindowsFrame) {
    QTemporaryDir dir;
    const QString path = dir.filePath("late.txt");
    auto w = OpenWindow();
    w->AirspeedBar->setValue(1800);
    uint64_t last = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == last) return true;
        last = frame;
        if (frame == 10) QTest::mouseClick(w->RightKeyArea, Qt::LeftButton); // the TIMERS page
        if (frame == 15) QTest::mouseClick(w->KnobArea, Qt::LeftButton);     // the main menu
        if (frame == 20) QTest::mouseClick(w->KnobUpButton, Qt::LeftButton);
        if (frame == 30) { EXPECT_TRUE(w->Tools->RecordInputsTo(path)); }
        if (frame == 35) QTest::mouseClick(w->KnobUpButton, Qt::LeftButton);
        if (frame == 40) w->AltitudeBar->setValue(4200);
        if (frame == 45) QTest::mouseClick(w->LeftKeyArea, Qt::LeftButton);
        if (frame == 50) w->AirspeedBar->setValue(3500);
        return frame < 90;
    });
    w->Tools->StopRecording();
    const std::vector<uint8_t> shown = Drawn();
    const QImage panel = PanelOnceShown(*w, shown);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray recording = file.readAll();
    EXPECT_TRUE(recording.contains("\nstate ")) << "the state it was begun in";
    const QImage driver = DriverFrame(dir, "replayed", recording);
    EXPECT_EQ(PixelsUnlike(shown, driver), 0);
    EXPECT_PANEL_EQ(panel, driver);
    w->close();
}

} // namespace
