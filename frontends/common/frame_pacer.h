// Keeps the run loop at the screen's refresh rate. A driver that honours the swap interval
// makes each buffer swap wait for the screen's refresh, and then nothing is added; one that
// does not (software rendering, some virtual and remote displays, an occluded window) returns
// from the swap at once, and the loop then waits out the rest of the refresh period itself.
// No clock of its own: the caller passes the times, so the decisions can be checked alone.
#pragma once
#include <cstdint>

class FramePacer {
  public:
    // Refresh rates outside what screens report for real fall back to 60 Hz.
    void SetRefreshRate(double hertz);
    double RefreshRate() const { return Hertz; }
    int64_t PeriodNs() const { return Period; }

    // After each swap, at now (any steady clock, in ns) with the swap having taken swapNs:
    // how long to wait before the next frame begins (0: begin it at once).
    int64_t AfterSwap(int64_t now, int64_t swapNs);
    // Whether the swaps themselves wait for the refresh, as measured over the last swaps.
    bool SwapsWait() const { return SwapAverage * 4 > Period; }
    // Forgets the measured swaps and the schedule (the loop stopped, or ran unpaced).
    void Restart();

  private:
    double Hertz = 60.0;
    int64_t Period = 1000000000 / 60;
    int64_t SwapAverage = 0; // a running average of the swap time
    int64_t NextDue = -1;    // when the next frame is to begin, -1 none scheduled
};
