#include "frontends/common/frame_pacer.h"

void FramePacer::SetRefreshRate(double hertz) {
    if (!(hertz >= 10.0 && hertz <= 1000.0)) hertz = 60.0;
    Hertz = hertz;
    Period = int64_t(1e9 / hertz);
}

void FramePacer::Restart() {
    SwapAverage = 0;
    NextDue = -1;
}

int64_t FramePacer::AfterSwap(int64_t now, int64_t swapNs) {
    if (swapNs < 0) swapNs = 0;
    // An eighth of each new swap: a few slow swaps (a busy machine) do not switch the pacing off.
    SwapAverage += (swapNs - SwapAverage) / 8;
    if (SwapsWait()) {
        NextDue = -1;
        return 0;
    }
    if (NextDue < 0) NextDue = now;
    NextDue += Period;
    // Behind (a slow frame, a dialog): go on from now rather than rush to catch up.
    if (NextDue <= now) {
        NextDue = now;
        return 0;
    }
    return NextDue - now;
}
