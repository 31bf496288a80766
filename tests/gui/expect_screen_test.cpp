// Edit > "Expect This Screen" while recording: the recording says what the display showed at
// those moments, and the headless driver replays it with every expectation holding.
#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "gui_support.h"

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Replay {
    int Exit = -1;
    QString Err;
};

Replay ReplayHeadless(const QString& path, const QString& dir) {
    QProcess headless;
    headless.start(KDR7_HEADLESS_PATH, {path, dir});
    Replay replay;
    if (!headless.waitForFinished(60000)) return replay;
    replay.Exit = headless.exitCode();
    replay.Err = QString::fromUtf8(headless.readAllStandardError());
    return replay;
}

TEST(GuiExpectThisScreen, ARecordingWithItReplaysGreenInTheDriver) {
    QTemporaryDir dir;
    const QString path = dir.filePath("scenario.txt");
    auto w = OpenWindow();
    EXPECT_FALSE(w->ExpectThisScreenAction->isEnabled()) << "nothing to add to while not recording";
    ASSERT_TRUE(w->Tools->RecordInputsTo(path));
    EXPECT_TRUE(w->ExpectThisScreenAction->isEnabled());

    // Every third frame: the screen expected as it shows, then the next input. The flight
    // display, the MAIN MENU, ALTITUDE SETUP and its second entry are expected in turn.
    QWidget* const moves[] = {w->KnobArea, w->KnobArea, w->KnobUpButton, nullptr};
    size_t move = 0;
    int wait = 3;
    uint64_t seen = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == seen) return true;
        seen = frame;
        if (--wait > 0) return true;
        if (move == sizeof moves / sizeof moves[0]) return false;
        w->ExpectThisScreenAction->trigger();
        if (moves[move]) QTest::mouseClick(moves[move], Qt::LeftButton);
        ++move;
        wait = 3;
        return true;
    });
    ASSERT_EQ(move, sizeof moves / sizeof moves[0]);
    w->Tools->StopRecording();
    EXPECT_FALSE(w->ExpectThisScreenAction->isEnabled());
    w->close();

    const QString recorded = ReadText(path);
    EXPECT_EQ(recorded.count("\nexpect screen "), 4) << recorded.toStdString();
    for (const char* line :
         {"expect screen HomeScreen\n", "expect text \"mph\" at ", "expect screen MainMenuScreen\n",
          "expect text \"MAIN MENU\" at 72 0 selected\n", "expect screen AltSetupScreen\n",
          "expect text \"ALTITUDE UNIT: ft\" at 0 26 selected\n",
          "expect text \"PRESSURE UNIT:mb\" at 0 41 selected\n"})
        EXPECT_TRUE(recorded.contains(line)) << line << "\nin\n" << recorded.toStdString();

    const Replay replay = ReplayHeadless(path, dir.path());
    EXPECT_EQ(replay.Exit, 0) << replay.Err.toStdString();
    EXPECT_EQ(replay.Err, QString());

    // The expectations are checked, not passed over: one text changed fails on its line.
    const QString changed = dir.filePath("changed.txt");
    QString text = recorded;
    text.replace("\"MAIN MENU\"", "\"MAIN MENUS\"");
    QFile out(changed);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    const Replay failed = ReplayHeadless(changed, dir.path());
    EXPECT_EQ(failed.Exit, 1);
    EXPECT_TRUE(failed.Err.contains("expected text \"MAIN MENUS\" at 72 0 selected"))
        << failed.Err.toStdString();
}

// The window's player checks a script's expectations as the driver does, and says which failed
// once the script has played.
TEST(GuiExpectThisScreen, ThePlayerChecksExpectationsAsTheDriverDoes) {
    const QByteArray script = "on\nframes 3\n"
                              "expect screen HomeScreen\n"
                              "expect text \"mph\"\n"
                              "expect comms count 0\n"
                              "expect lamp red\n"
                              "expect text \"MAIN MENU\"\n"
                              "frames 2\noff\n";
    auto w = OpenWindow();
    MessageBoxCatcher boxes;
    QTimer::singleShot(0, w.get(), [&]() { w->Tools->PlayScript(script, "checks.txt"); });
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 120000));
    EXPECT_FALSE(w->Tools->Playing());
    ASSERT_EQ(boxes.Texts.size(), 1) << boxes.Texts.join("; ").toStdString();
    const QString text = boxes.Texts[0];
    EXPECT_TRUE(text.startsWith("checks.txt: 2 expectation(s) failed:")) << text.toStdString();
    EXPECT_TRUE(text.contains("line 6: expected lamp red; the lamp is maroon"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("line 7: expected text \"MAIN MENU\"; the display shows "))
        << text.toStdString();
    EXPECT_FALSE(text.contains("line 3")) << text.toStdString();
    w->close();
}

} // namespace
