// What recording the inputs costs the real window's run loop. Each mode runs the same number of
// frames in a function of its own, so callgrind gives instructions per frame side by side:
//   tests/gui/run-under-xvfb valgrind --tool=callgrind build/bench/gui/kdr7recordbench 2000
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep RunFrames
// Run without valgrind it prints wall-clock frame rates of alternating rounds.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "tests/gui/window_probe.h"

namespace {

// Runs the instrument for `frames` frames; returns the seconds it took.
double RunFrames(WindowProbe& window, uint64_t frames) {
    const uint64_t last = window.FramesShown() + frames;
    QTimer stop;
    stop.setInterval(0);
    QObject::connect(&stop, &QTimer::timeout, &window, [&window, last]() {
        if (window.FramesShown() >= last) window.SwitchOff();
    });
    stop.start();
    QElapsedTimer clock;
    clock.start();
    window.SwitchOn();
    return double(clock.nsecsElapsed()) / 1e9;
}

__attribute__((noinline)) double RunFramesPlain(WindowProbe& window, uint64_t frames) {
    return RunFrames(window, frames);
}

__attribute__((noinline)) double RunFramesRecording(WindowProbe& window, uint64_t frames,
                                                    const QString& path) {
    if (!window.Tools->RecordInputsTo(path)) return 0;
    const double seconds = RunFrames(window, frames);
    window.Tools->StopRecording();
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const uint64_t frames = argc > 1 ? strtoull(argv[1], nullptr, 10) : 20000;
    const int rounds = argc > 2 ? atoi(argv[2]) : 3;
    WindowProbe window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    QTest::qWait(100);
    QTemporaryDir dir;
    const QString path = dir.filePath("inputs.txt");
    RunFramesPlain(window, frames / 10); // warm up
    for (int i = 0; i < rounds; ++i) {
        const double plain = RunFramesPlain(window, frames);
        const double recording = RunFramesRecording(window, frames, path);
        printf("round %d: %.0f frames/s plain, %.0f recording\n", i + 1, double(frames) / plain,
               double(frames) / recording);
    }
    return 0;
}
