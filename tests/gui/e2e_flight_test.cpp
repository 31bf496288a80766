// A whole flight through the real window, with the same inputs run through the headless
// driver: at every checkpoint the panel on the screen must show the driver's frame pixel for
// pixel.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gui_support.h"
#include "panel_compare.h"

namespace {

// The flight, as lines of the headless driver's script and checkpoints: see the file.
std::string FlightLines() {
    QFile file(QStringLiteral(KDR7_FLIGHT_PATH));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

constexpr int SettleFrames = 60; // the airspeed filter settles well within this
constexpr int BezelFrames = 3;   // handled in the first, the new screen drawn by the second

struct Line {
    std::string word, arg;
};

std::vector<Line> Parse(const std::string& s) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t end = s.find('\n', pos);
        if (end == std::string::npos) end = s.size();
        const std::string line = s.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        lines.push_back(
            {line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)});
    }
    return lines;
}

bool IsBezel(const std::string& w) {
    return w == "left" || w == "right" || w == "knob" || w == "+" || w == "-";
}

bool IsSensor(const std::string& w) {
    return w == "asi" || w == "alt" || w == "vsi";
}

// The same flight as a driver script, with a shot at every check.
std::string HeadlessScript(const std::vector<Line>& lines) {
    std::string script = "scale 1\non\n";
    for (const Line& l : lines) {
        if (IsBezel(l.word))
            script += l.word + "\nframes " + std::to_string(BezelFrames - 1) + "\n";
        else if (IsSensor(l.word))
            script += l.word + " " + l.arg + "\nframes " + std::to_string(SettleFrames) + "\n";
        else if (l.word == "check")
            script += "shot " + l.arg + ".png\n";
        else if (l.word == "off" || l.word == "on")
            script += l.word + "\nframes 2\n";
    }
    return script;
}

QImage RunHeadless(const std::string& script, const QString& dir, const std::string& name) {
    // The driver runs the script once per folder, writing every checkpoint into it.
    static QString ranIn;
    if (ranIn != dir) {
        QFile f(dir + "/flight.txt");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.c_str());
        f.close();
        QProcess p;
        p.start(KDR7_HEADLESS_PATH, {dir + "/flight.txt", dir});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        ranIn = dir;
    }
    return QImage(dir + "/" + QString::fromStdString(name) + ".png")
        .convertToFormat(QImage::Format_RGB32);
}

TEST(GuiFlight, WholeFlightInTheWindowMatchesTheHeadlessDriverFrameForFrame) {
    const std::vector<Line> lines = Parse(FlightLines());
    ASSERT_FALSE(lines.empty()) << "cannot read " KDR7_FLIGHT_PATH;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string script = HeadlessScript(lines);

    auto w = OpenWindow();
    w->SensorCheck->setChecked(true);
    std::map<std::string, QImage> panels; // checkpoint -> screen grab
    size_t next = 0;
    int waitFrames = 0;
    uint64_t lastFrame = 0;
    bool poweredOff = false;
    int commsAtDefaults = -1; // the box's lines when the defaults came back

    // Runs lines until "off"; returns when the loop has ended.
    auto runUntilOff = [&]() {
        RunInstrument(*w, [&](uint64_t frame) {
            if (frame == lastFrame) return true; // no new frame since the last line
            lastFrame = frame;
            if (waitFrames > 0) {
                --waitFrames;
                return true;
            }
            if (commsAtDefaults >= 0) {
                EXPECT_EQ(w->CommsBox->blockCount(), commsAtDefaults)
                    << "a sentence after defaults";
                commsAtDefaults = -1;
            }
            if (next >= lines.size()) return false;
            const Line& l = lines[next++];
            if (l.word == "left")
                QTest::mouseClick(w->LeftKeyArea, Qt::LeftButton);
            else if (l.word == "right")
                QTest::mouseClick(w->RightKeyArea, Qt::LeftButton);
            else if (l.word == "knob")
                QTest::mouseClick(w->KnobArea, Qt::LeftButton);
            else if (l.word == "+")
                QTest::mouseClick(w->KnobUpButton, Qt::LeftButton);
            else if (l.word == "-")
                QTest::mouseClick(w->KnobDownButton, Qt::LeftButton);
            else if (l.word == "asi")
                w->AirspeedBar->setValue(std::stoi(l.arg));
            else if (l.word == "alt")
                w->AltitudeBar->setValue(std::stoi(l.arg));
            else if (l.word == "vsi")
                w->VerticalSpeedBar->setValue(std::stoi(l.arg));
            else if (l.word == "check") {
                panels[l.arg] = GrabPanel(*w);
            } else if (l.word == "lamp") {
                const uint32_t want = l.arg == "red" ? LampRed : LampMaroon;
                EXPECT_EQ(w->LampColour(), want) << "lamp before line " << next;
                const QImage shot = GrabScreen();
                const QPoint centre = w->AlarmLamp->mapToGlobal(w->AlarmLamp->rect().center());
                const qreal ratio = w->devicePixelRatioF();
                EXPECT_EQ(shot.pixel(qRound(centre.x() * ratio), qRound(centre.y() * ratio)) &
                              0xFFFFFF,
                          want)
                    << "lamp on the screen before line " << next;
            } else if (l.word == "comms") {
                const QStringList text = w->CommsBox->toPlainText().split('\n');
                EXPECT_EQ(text.last().toStdString(), l.arg);
            } else if (l.word == "defaults") {
                // The settings show in the checkpoint that follows; SERIAL OUT, off again,
                // shows in the Communications box staying as it is.
                EXPECT_STREQ(CurrentScreenName(), "HomeScreen");
                commsAtDefaults = w->CommsBox->blockCount();
            } else if (l.word == "off") {
                poweredOff = true;
                return false; // clicks "Off"
            }
            waitFrames = IsSensor(l.word) ? SettleFrames : BezelFrames;
            return true;
        });
    };

    runUntilOff();
    ASSERT_TRUE(poweredOff) << "stopped before the power cycle, at line " << next;
    EXPECT_FALSE(w->LoopRunning());
    const uint64_t framesAtOff = w->FramesShown();
    QTest::qWait(300);
    EXPECT_EQ(w->FramesShown(), framesAtOff) << "a frame was drawn after Off";
    ASSERT_EQ(lines[next].word, "on");
    ++next;
    lastFrame = 0;
    runUntilOff();
    EXPECT_EQ(next, lines.size());

    // The grabs stay beside the test program, in the build folder, for a look after the run.
    const QString grabs = QCoreApplication::applicationDirPath() + "/flight-checkpoints";
    QDir().mkpath(grabs);
    for (const auto& [name, panel] : panels) {
        panel.save(QString("%1/%2.png").arg(grabs, QString::fromStdString(name)));
        const QImage frame = RunHeadless(script, dir.path(), name);
        ASSERT_FALSE(frame.isNull()) << name;
        EXPECT_PANEL_EQ(panel, frame) << name;
    }
    w->close();
}

} // namespace
