// A script played in the window while the window records: every played input goes through the
// window's own handling into the recording, which the driver then runs to the very frame, screen
// and Communications lines of the script itself.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "gui_support.h"
#include "record_support.h"

namespace {

// Every kind of step the player applies: power, the bezel and its latches, the sensors, ticks
// with and without their frame, off and on again.
const char* const Script = "on\nasi 4096\nframes 60\nknob\nknob\nknob\n-\nknob\n+\nknob\n"
                           "ticks 30\nlatch left\nlatch right\nframes 3\nclock 3\nframes 40\n"
                           "sensor off\nalt 30000\nvsi -2500\nticks 5\noff\nknob\nclock 7\n"
                           "frames 9\non\nasi 100\nframes 50\nleft\nticks 12\noff\n";

TEST(GuiPlayRecord, AScriptPlayedWhileRecordingIsRecordedAsTheDriverRunsIt) {
    QTemporaryDir dir;
    const QString played = dir.filePath("played.txt");
    const QString recorded = dir.filePath("recorded.txt");
    {
        QFile file(played);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Script);
    }
    auto w = OpenWindow();
    ASSERT_TRUE(w->Tools->RecordInputsTo(recorded));
    ASSERT_TRUE(w->Tools->PlayInputsFrom(played));
    w->Tools->StopRecording();
    w->close();

    Shown original, replayed;
    QStringList originalComms, replayedComms;
    std::string error;
    ASSERT_TRUE(ReplayHeadless(played.toStdString(), -1, original, originalComms, error)) << error;
    ASSERT_TRUE(ReplayHeadless(recorded.toStdString(), -1, replayed, replayedComms, error))
        << error;
    EXPECT_NE(original.Screen, "HomeScreen"); // the script went somewhere
    EXPECT_EQ(replayed.Screen, original.Screen);
    EXPECT_EQ(replayed.Pixels, original.Pixels);
    EXPECT_EQ(replayedComms, originalComms);
}

} // namespace
