// What showing a frame costs in the real window: the frame buffer drawn in palette colours
// and swapped onto the display panel, the run loop's steps 8 and 9.
#include <QApplication>
#include <QTest>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "core/graphics/framebuffer.h"
#include "core/instrument/settings.h"
#include "core/system/palette.h"
#include "core/system/run_loop.h"
#include "tests/gui/window_probe.h"

namespace {

WindowProbe* Window = nullptr;

// Every pixel lit, every palette index used: the most a frame can ask of the presentation.
void FillFullScreenPattern(int shift) {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            Instrument.FrameBuffer[x + y * ScreenWidth] =
                ColorIndex(1 + (x + 7 * y + shift) % (PaletteSize - 1));
}

// The presentation of a full frame: drawn, optionally swapped, optionally finished (until the
// driver has drawn the frame: glFinish, the honest upper bound).
void Present(benchmark::State& state, bool swap, bool finish) {
    int shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillFullScreenPattern(shift++);
        state.ResumeTiming();
        Window->PresentFrame();
        if (swap) Window->SwapFrame();
        if (finish) glFinish();
    }
    // Let the X server catch up so the next benchmark does not pay for this one.
    glFinish();
    QCoreApplication::processEvents();
}
BENCHMARK_CAPTURE(Present, AndSwap, true, false)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Present, Only, false, true)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Present, SwapAndFinish, true, true)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A whole frame of the run loop with the home screen: steps, presentation, message processing.
void WholeRunLoopFrame(benchmark::State& state) {
    const FrameHooks hooks = {nullptr, [](void*, uint32_t) {}, [](void*) -> uint8_t { return 1; },
                              [](void*, const char*) {}};
    for (auto _ : state) {
        RunFrameSteps(hooks);
        Window->PresentFrame();
        Window->SwapFrame();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(WholeRunLoopFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Whole frames of the real run loop, as "On" runs them, with SERIAL OUT off and on: the
// instrument's steps, a Communications line, presentation, swap and the window's messages
// (repaints of the box included).
void RunLoopFrames(bool serialOut, int frames) {
    Instrument.Settings.SerialOut = serialOut ? 1 : 0;
    for (int i = 0; i < frames; ++i) Window->LoopFrame();
}

// Separate functions, so callgrind can count each alone in one run:
//   valgrind --tool=callgrind --toggle-collect='LoopFramesSerial*' kdr7guibench --frames 2000
__attribute__((noinline)) void LoopFramesSerialOff(int frames) {
    RunLoopFrames(false, frames);
}
__attribute__((noinline)) void LoopFramesSerialOn(int frames) {
    RunLoopFrames(true, frames);
}

void WholeLoopFrame(benchmark::State& state) {
    for (auto _ : state) RunLoopFrames(state.range(0) != 0, 1);
    Instrument.Settings.SerialOut = 0;
}
BENCHMARK(WholeLoopFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("serial")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrix"));
    PowerOnSequence();
    WindowProbe window;
    Window = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    QTest::qWait(100);
    if (argc == 3 && strcmp(argv[1], "--frames") == 0) {
        // Fixed work for an instruction count: warm up, then each kind of frame in turn, the
        // Communications box already full as in a long run.
        const int frames = atoi(argv[2]);
        for (int i = 0; i < CommsTextBox::LinesKept; ++i)
            Window->CommsBox->AddSentence("ALT 00000\r");
        RunLoopFrames(true, 100);
        for (int round = 0; round < 2; ++round) {
            LoopFramesSerialOff(frames / 2);
            LoopFramesSerialOn(frames / 2);
        }
        printf("%d frames of each kind\n", frames);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
