// One core frame per kind of screen, timed: the same source runs natively and as WebAssembly
// under node, so the two figures can be set side by side.
//   kdr7-frame-bench [FRAMES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/frontend.h"

namespace {

void NoLamp(void*, uint32_t) {}
uint8_t SensorOk(void*) {
    return 1;
}
void NoLine(void*, const char*) {}
const FrameHooks Hooks = {nullptr, NoLamp, SensorOk, NoLine};

struct Kind {
    const char* Name;
    const char* Bezel; // from the flight display: k knob, + -, l r the soft keys
};

const Kind Kinds[] = {
    {"flight display", ""}, {"main menu", "k"},    {"alt setup", "kk"},
    {"asi setup", "k++k"},  {"info", "k++++k++k"}, {"timer setup", "k+++k"},
};

void Reach(const Kind& kind) {
    PowerOnSequence();
    SetAltitude(12500);
    SetVerticalSpeed(700);
    SetAirspeedReading(1905);
    for (int i = 0; i < 40; ++i) RunFrameSteps(Hooks);
    for (const char* c = kind.Bezel; *c; ++c) {
        LatchEvent(*c == 'k'   ? EvKnobPress
                   : *c == '+' ? EvKnobUp
                   : *c == '-' ? EvKnobDown
                   : *c == 'l' ? EvLeftKey
                               : EvRightKey);
        RunFrameSteps(Hooks);
        RunFrameSteps(Hooks);
    }
}

} // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? atol(argv[1]) : 20000;
    // The machine is shared: each kind is timed in several rounds and the quickest one counts.
    constexpr int Rounds = 7;
    printf("%-16s %-18s %12s  %s\n", "kind", "screen", "ns/frame",
           "(best of 7 rounds; a pixel sum, so the frames count)");
    for (const Kind& kind : Kinds) {
        Reach(kind);
        const char* screen = CurrentScreenName();
        unsigned sum = 0;
        double best = 0;
        for (int round = 0; round < Rounds; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (long i = 0; i < frames; ++i) {
                RunFrameSteps(Hooks);
                sum += DisplayPixels()[(i * 7919) % (DisplayWidth * DisplayHeight)];
            }
            const auto end = std::chrono::steady_clock::now();
            const double ns =
                std::chrono::duration<double, std::nano>(end - start).count() / frames;
            if (round == 0 || ns < best) best = ns;
        }
        if (strcmp(screen, CurrentScreenName()) != 0) {
            fprintf(stderr, "%s: the screen changed while timing\n", kind.Name);
            return 1;
        }
        printf("%-16s %-18s %12.0f  %u\n", kind.Name, screen, best, sum % 1000);
    }
    return 0;
}
