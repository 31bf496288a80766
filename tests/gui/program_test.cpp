// The simulator program itself, started as a user starts it and driven through the X server:
// it ends with exit code 0 however it is closed, also while the instrument runs; asked for its
// version or help it answers without a display; paced, it leaves the processor mostly idle.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

#include "frontends/common/window_layout.h"
#include "gui_support.h"
#include "x11_client.h"

namespace {

QString Xdotool(const QStringList& arguments) {
    QProcess tool;
    // Not the sanitizer runtime the sanitized tests preload into their own programs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(15000))
        ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString();
    const QByteArray errors = tool.readAllStandardError();
    if (!errors.isEmpty()) std::cerr << "xdotool: " << errors.toStdString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

struct Geometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

Geometry WindowGeometry(const QString& window) {
    Geometry g;
    for (const QString& line : Xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
        const QStringList pair = line.split('=');
        if (pair.size() != 2) continue;
        const int value = pair[1].toInt();
        if (pair[0] == "X") g.X = value;
        if (pair[0] == "Y") g.Y = value;
        if (pair[0] == "WIDTH") g.Width = value;
        if (pair[0] == "HEIGHT") g.Height = value;
    }
    return g;
}

// Processor time the process has used, in clock ticks.
long CpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    return fields.value(11).toLong() + fields.value(12).toLong(); // utime, stime
}

class GuiProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        Simulator.setProgram(QStringLiteral(KDR7_SIMULATOR_PATH));
        // Unpaced, as the window's other tests run it; the paced program has a test of its own.
        Simulator.setArguments(Arguments());
        Simulator.setProcessChannelMode(QProcess::ForwardedChannels);
        Simulator.start();
        ASSERT_TRUE(Simulator.waitForStarted(10000));
        // The display panel is a native window of its own that may carry the title too: the
        // window wanted is the one tall enough to hold the menu bar above the client area. A
        // busy machine may take a while to map it.
        QElapsedTimer waited;
        waited.start();
        while (Window.isEmpty() && waited.elapsed() < 60000) {
            const QStringList found =
                Xdotool({"search", "--onlyvisible", "--pid", QString::number(Simulator.processId()),
                         "--name", "^Tovek KDR-7 Simulator$"})
                    .split('\n', Qt::SkipEmptyParts);
            for (const QString& candidate : found)
                if (WindowGeometry(candidate).Height > ClientHeight) Window = candidate;
            if (Window.isEmpty()) QTest::qWait(100);
        }
        ASSERT_FALSE(Window.isEmpty());
        Where = WindowGeometry(Window);
        MenuHeight = Where.Height - ClientHeight;
        ASSERT_GT(MenuHeight, 0) << "window " << Window.toStdString() << " "
                                 << Xdotool({"getwindowgeometry", Window}).toStdString();
    }

    virtual QStringList Arguments() const { return {QStringLiteral("--unpaced")}; }

    void TearDown() override {
        if (Simulator.state() != QProcess::NotRunning) {
            Simulator.kill();
            Simulator.waitForFinished(5000);
        }
    }

    // A click at a point of the client area (below the menu bar).
    void ClickClient(int x, int y) { ClickScreen(Where.X + x, Where.Y + MenuHeight + y); }
    // The middle of a control of the layout table.
    void ClickControl(Control id) {
        const ControlLayout& place = LayoutOf(id);
        ClickClient(place.Left + place.Width / 2, place.Top + place.Height / 2);
    }

    // The pointer comes from elsewhere, as a user's does: a window that appeared under a
    // resting pointer may not have seen it enter.
    void ClickScreen(int x, int y) {
        Xdotool({"mousemove", "0", "0"});
        QTest::qWait(50);
        Xdotool({"mousemove", QString::number(x), QString::number(y)});
        QTest::qWait(50);
        Xdotool({"click", "1"});
    }

    // Processor time the program used in about a second, in clock ticks, and that second.
    long CpuTicksInASecond(double& seconds) {
        QElapsedTimer clock;
        clock.start();
        const long before = CpuTicks(Simulator.processId());
        QTest::qWait(1000);
        const long used = CpuTicks(Simulator.processId()) - before;
        seconds = clock.nsecsElapsed() / 1e9;
        return used;
    }

    // Whether the instrument's display shows anything: dark until the run loop has drawn its
    // first frame after "On". Seen on the X screen, as a user sees it.
    bool DisplayLit() {
        const ControlLayout& panel = LayoutOf(Control::Display);
        return !AllBlack(GrabScreen().copy(Where.X + panel.Left, Where.Y + MenuHeight + panel.Top,
                                           panel.Width, panel.Height));
    }

    // The instrument switched on and showing its first screen, however long a busy machine
    // takes to get there.
    bool SwitchedOn() {
        return QTest::qWaitFor([&]() { return DisplayLit(); }, 60000);
    }

    void ExpectCleanExit() {
        ASSERT_TRUE(Simulator.waitForFinished(10000)) << "still running";
        EXPECT_EQ(Simulator.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Simulator.exitCode(), 0);
    }

    QProcess Simulator;
    QString Window;
    Geometry Where;
    int MenuHeight = 0;
};

TEST_F(GuiProgram, ClosingTheWindowWhileRunningExitsWithZero) {
    EXPECT_EQ(X11ClassHint(Window.toULong()).find("Ombrix") != std::string::npos, true)
        << X11ClassHint(Window.toULong());
    ClickControl(Control::OnButton);
    ASSERT_TRUE(SwitchedOn());
    AskX11WindowToClose(Window.toULong());
    ExpectCleanExit();
}

TEST_F(GuiProgram, FileExitWhileRunningExitsWithZero) {
    ClickControl(Control::OnButton);
    ASSERT_TRUE(SwitchedOn());
    ClickScreen(Where.X + 12, Where.Y + MenuHeight / 2); // "File"

    QTest::qWait(300);
    Xdotool({"key", "e"}); // "&Exit" in the open File menu
    ExpectCleanExit();
}

TEST_F(GuiProgram, ClosingTheWindowWhileOffExitsWithZero) {
    QTest::qWait(300);
    EXPECT_FALSE(DisplayLit());
    AskX11WindowToClose(Window.toULong());
    ExpectCleanExit();
}

// The program as a user starts it from a menu: paced to the screen.
class GuiProgramPaced : public GuiProgram {
  protected:
    QStringList Arguments() const override { return {}; }
};

// On and idle, the paced loop waits for the screen between frames. Under Xvfb, whose swaps
// never wait, it paces itself; unpaced, the loop takes all of a core it can get. A busy machine
// only delays the frames, so it can only lower the figure.
TEST_F(GuiProgramPaced, OnAndIdleItLeavesTheProcessorMostlyIdle) {
    ClickControl(Control::OnButton);
    ASSERT_TRUE(SwitchedOn());
    double seconds = 0;
    const long used = CpuTicksInASecond(seconds);
    EXPECT_LT(double(used), 0.5 * seconds * double(sysconf(_SC_CLK_TCK)))
        << used << " ticks of processor time in " << seconds << " s";
    AskX11WindowToClose(Window.toULong());
    ExpectCleanExit();
}

// --version and --help answer on standard output and exit 0 without opening a window, also
// where there is no display at all.
TEST(GuiProgramCommandLine, VersionAndHelpNeedNoDisplay) {
    const struct {
        const char* Option;
        const char* Starts;
    } cases[] = {
        {"--version", "kdr7-simulator " KDR7_VERSION "\n"},
        {"--help", "usage: kdr7-simulator"},
        {"-h", "usage: kdr7-simulator"},
    };
    for (const auto& c : cases) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KDR7_SIMULATOR_PATH), {QString::fromLatin1(c.Option)});
        ASSERT_TRUE(program.waitForFinished(30000)) << c.Option;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.Option;
        EXPECT_EQ(program.exitCode(), 0) << c.Option;
        const QByteArray out = program.readAllStandardOutput();
        EXPECT_TRUE(out.startsWith(c.Starts)) << c.Option << ": " << out.toStdString();
        EXPECT_TRUE(program.readAllStandardError().isEmpty()) << c.Option;
    }
}

} // namespace
