// One whole frame of every kind of screen against its floor: clearing the frame buffer and
// storing the same colours at the same offsets from a precomputed list. The ratio shows what the
// drawing code costs beyond the pixels it must write.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/run_loop.h"

namespace {

struct ScreenCase {
    std::string name; // the routine's name without "Screen"
    ScreenHandler screen;
    uint8_t cursor;
};

// Each screen on a busy entry: lists scrolled, numeric rows selected; any other screen on its
// first entry.
uint8_t BusyCursor(ScreenHandler screen) {
    static const struct {
        ScreenHandler Screen;
        uint8_t Cursor;
    } busy[] = {{MainMenuScreen, 2}, {AltSetupScreen, 7},   {VsiSetupScreen, 3},
                {AsiSetupScreen, 6}, {TimerSetupScreen, 1}, {MiscSetupScreen, 2},
                {MenuCodeScreen, 2}};
    for (const auto& b : busy)
        if (b.Screen == screen) return b.Cursor;
    return 0;
}

void Prepare(const ScreenCase& c) {
    PowerOnSequence();
    Instrument.Settings.SerialOut = 1;
    Instrument.Settings.TimerMode = 1;
    Instrument.TestAltitude = -1000;
    SetCurrentScreen(c.screen);
    Instrument.MenuState.Cursor = c.cursor;
    Instrument.MenuState.TopRow = 0;
    Instrument.MenuState.EditMode = 0;
    Instrument.PendingEvent = EvNone;
}

void Frame(benchmark::State& state, const ScreenCase& c) {
    Prepare(c);
    for (auto _ : state) {
        ClearFrame();
        c.screen();
        benchmark::DoNotOptimize(Instrument.FrameBuffer);
    }
}

void Floor(benchmark::State& state, const ScreenCase& c) {
    Prepare(c);
    ClearFrame();
    c.screen();
    std::vector<std::pair<uint16_t, ColorIndex>> stores;
    for (uint16_t i = 0; i < ScreenWidth * ScreenHeight; ++i)
        if (Instrument.FrameBuffer[i] != 0) stores.push_back({i, Instrument.FrameBuffer[i]});
    for (auto _ : state) {
        ClearFrame();
        for (const auto& s : stores) Instrument.FrameBuffer[s.first] = s.second;
        benchmark::DoNotOptimize(Instrument.FrameBuffer);
    }
    state.counters["pixels"] = double(stores.size());
}

int RegisterAll() {
    for (const ScreenListEntry& entry : ScreenList) {
        std::string name = entry.Name;
        name.erase(name.rfind("Screen"));
        const ScreenCase c = {name, entry.Screen, BusyCursor(entry.Screen)};
        benchmark::RegisterBenchmark(("BM_Screen/" + name).c_str(), Frame, c);
        benchmark::RegisterBenchmark(("BM_ScreenFloor/" + name).c_str(), Floor, c);
    }
    return 0;
}
const int Registered = RegisterAll();

} // namespace
