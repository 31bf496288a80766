// One whole instrument frame on the flight display against the floor of any frame that ends with
// the same picture: clearing the buffer and storing exactly its lit pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/run_loop.h"

namespace {

// A busy flight display: the VSI tape at full scale and the airspeed on its yellow box.
void SetUpBusyDisplay() {
    PowerOnSequence();
    Instrument.HomePage = 0;
    Instrument.BlinkPhase = 1;
    Instrument.AirData.AltSensorOk = 1;
    Instrument.AirData.AsiRaw = 1905; // 199 mph, between Vno and Vne
    Instrument.AirData.Altitude = 12500;
    Instrument.AirData.VerticalSpeed = 6000;
    Instrument.AirData.AsiFilterAcc = 0;
    for (int i = 0; i < 100; ++i) UpdateAirspeed(); // let the filter settle
}

void InstrumentFrame() {
    UpdateAirspeed();
    ClearFrame();
    Instrument.PendingEvent = EvNone;
    HomeScreen();
}

struct LitPixel {
    uint16_t Offset;
    ColorIndex Colour;
};

} // namespace

static void BM_FlightDisplayFrame(benchmark::State& state) {
    SetUpBusyDisplay();
    for (auto _ : state) {
        InstrumentFrame();
        benchmark::DoNotOptimize(Instrument.FrameBuffer);
    }
}
BENCHMARK(BM_FlightDisplayFrame);

static void BM_FlightDisplayFloor(benchmark::State& state) {
    SetUpBusyDisplay();
    InstrumentFrame();
    std::vector<LitPixel> lit;
    for (uint16_t i = 0; i < ScreenWidth * ScreenHeight; ++i)
        if (Instrument.FrameBuffer[i] != ClrBlack) lit.push_back({i, Instrument.FrameBuffer[i]});
    state.counters["lit_pixels"] = double(lit.size());
    for (auto _ : state) {
        memset(Instrument.FrameBuffer, 0, sizeof Instrument.FrameBuffer);
        benchmark::ClobberMemory();
        for (const LitPixel& p : lit) Instrument.FrameBuffer[p.Offset] = p.Colour;
        benchmark::DoNotOptimize(Instrument.FrameBuffer);
    }
}
BENCHMARK(BM_FlightDisplayFloor);
