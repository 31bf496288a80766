// The run loop keeps to the screen's refresh rate: under Xvfb, whose buffer swaps never wait for
// a refresh, the window paces the loop itself. View > Unpaced runs it as fast as the machine
// goes. A busy machine only makes frames later, so the bounds here are ones load cannot break.
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "frontends/common/frame_pacer.h"
#include "gui_support.h"

namespace {

// Frames counted over a measured interval, with SERIAL OUT on (a line a frame, the busiest the
// instrument gets) and with it off.
TEST(GuiPacing, ThePacedLoopRunsNoFasterThanTheScreenRefreshes) {
    for (const bool serial : {true, false}) {
        auto w = OpenWindow();
        w->SetPaced(true);
        ASSERT_TRUE(w->Paced());
        ASSERT_FALSE(w->UnpacedAction->isChecked());
        QElapsedTimer clock;
        uint64_t firstCounted = 0, counted = 0;
        qint64 elapsed = 0;
        BezelInputs on = SerialOutOn(4);
        RunInstrument(*w, [&](uint64_t frame) {
            if (serial) on.Step();
            if (frame >= 10 && !clock.isValid()) { // the first step at or after frame 10
                clock.start();
                firstCounted = frame;
            }
            if (frame > 10) {
                counted = frame - firstCounted;
                elapsed = clock.nsecsElapsed();
            }
            return frame < 130;
        });
        ASSERT_GT(elapsed, 0);
        const double seconds = elapsed / 1e9;
        const double rate = w->RefreshRate();
        EXPECT_GE(rate, 10.0);
        EXPECT_LE(rate, 1000.0);
        // Paced, a frame a refresh: 120 frames take two seconds at 60 Hz, not a twentieth.
        EXPECT_LE(double(counted), rate * seconds * 1.5 + 3)
            << counted << " frames in " << seconds << " s at " << rate << " Hz"
            << (serial ? " with serial output" : "");
        w->close();
    }
}

// The menu item and the window's own state agree, both ways.
TEST(GuiPacing, ViewUnpacedTurnsThePacingOffAndOn) {
    auto w = OpenWindow();
    w->SetPaced(true);
    EXPECT_FALSE(w->UnpacedAction->isChecked());
    EXPECT_TRUE(w->UnpacedAction->isCheckable());
    EXPECT_TRUE(w->ViewMenu->actions().contains(w->UnpacedAction));
    w->UnpacedAction->trigger();
    EXPECT_FALSE(w->Paced());
    EXPECT_TRUE(w->UnpacedAction->isChecked());
    w->UnpacedAction->trigger();
    EXPECT_TRUE(w->Paced());
    w->SetPaced(false);
    EXPECT_TRUE(w->UnpacedAction->isChecked());
}

// What the pacer decides, given the times: a swap that returns at once leaves the rest of the
// period to wait; swaps that wait for the screen themselves get nothing added; a late frame
// starts the next at once without a burst to catch up.
TEST(GuiPacing, ThePacerWaitsOnlyWhereTheSwapDidNot) {
    FramePacer pacer;
    pacer.SetRefreshRate(50.0); // 20 ms
    const int64_t ms = 1000000;
    EXPECT_EQ(pacer.PeriodNs(), 20 * ms);
    // Quick swaps at a steady 2 ms of work: every frame waits for the rest of its period.
    int64_t now = 0, previousStart = -1;
    for (int frame = 0; frame < 10; ++frame) {
        now += 2 * ms;
        const int64_t wait = pacer.AfterSwap(now, ms / 10);
        now += wait;
        if (previousStart >= 0) {
            EXPECT_EQ(wait, 18 * ms) << frame; // the period less the frame's own 2 ms
            EXPECT_EQ(now - previousStart, 20 * ms) << frame;
        }
        previousStart = now;
    }
    EXPECT_FALSE(pacer.SwapsWait());
    // A frame that took 50 ms: the next begins at once, the one after a period later.
    now += 50 * ms;
    EXPECT_EQ(pacer.AfterSwap(now, ms / 10), 0);
    EXPECT_EQ(pacer.AfterSwap(now + ms, ms / 10), 20 * ms - ms);
    // Swaps that take most of a period wait for the screen: nothing is added.
    FramePacer waiting;
    waiting.SetRefreshRate(50.0);
    now = 0;
    int64_t added = 0;
    for (int frame = 0; frame < 40; ++frame) {
        now += 20 * ms;
        added += waiting.AfterSwap(now, 18 * ms);
    }
    EXPECT_TRUE(waiting.SwapsWait());
    EXPECT_EQ(waiting.AfterSwap(now + 20 * ms, 18 * ms), 0);
    EXPECT_LT(added, 20 * ms * 12) << "only until the swaps were seen to wait";
    // Rates no screen has fall back to 60 Hz.
    for (const double odd : {0.0, -5.0, 1e9}) {
        FramePacer fallback;
        fallback.SetRefreshRate(odd);
        EXPECT_EQ(fallback.RefreshRate(), 60.0) << odd;
    }
}

} // namespace
