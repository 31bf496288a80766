// "On", "Off", File > Exit and closing the window, with the run loop going; the lamp, the
// altitude sensor box and the clock as the loop sees them.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <set>

#include "core/instrument/airdata.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/run_loop.h"
#include "gui_support.h"

namespace {

TEST(GuiRunLoop, OnRunsFramesUntilOffWithNoFrameAfterIt) {
    auto w = OpenWindow();
    uint64_t framesAtOff = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        EXPECT_TRUE(w->LoopRunning());
        if (frame < 20) return true;
        framesAtOff = w->FramesShown();
        return false;
    });
    EXPECT_FALSE(w->LoopRunning());
    EXPECT_EQ(w->FramesShown(), framesAtOff);
    EXPECT_EQ(Instrument.PowerOffRequest, 1);
    // Off: nothing more is drawn, however long the window stays open.
    QTest::qWait(150);
    EXPECT_EQ(w->FramesShown(), framesAtOff);
}

TEST(GuiRunLoop, OffBeforeOnChangesNothingAndOnStartsNormally) {
    auto w = OpenWindow();
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(w->FramesShown(), 0u);
    EXPECT_FALSE(w->LoopRunning());
    uint64_t frames = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        frames = frame;
        return frame < 5;
    });
    EXPECT_GE(frames, 5u);
}

// A loop that "On" entered again would nest inside the running one: its frames would stand
// deeper on the stack from the first click on, and the loop would count a second entry. A few
// clicks show that as surely as thousands.
TEST(GuiRunLoop, OnWhileRunningRestartsTheOneLoopInPlace) {
    constexpr int Clicks = 5;
    auto w = OpenWindow();
    const uint32_t loopsBefore = w->LoopsEntered();
    std::set<uintptr_t> stackMarks;
    int clicks = 0;
    bool freshAfterEveryClick = true;
    RunInstrument(*w, [&](uint64_t) {
        stackMarks.insert(w->LoopStackMark());
        if (clicks == Clicks) return false;
        // Something for the restart to undo.
        Instrument.Settings.SerialOut = 1;
        Instrument.PendingEvent = EvKnobPress;
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        ++clicks;
        freshAfterEveryClick = freshAfterEveryClick && Instrument.PendingEvent == EvNone &&
                               Instrument.Settings.SerialOut == 0 &&
                               CurrentScreenRoutine() == HomeScreen &&
                               Instrument.PowerOffRequest == 0;
        return true;
    });
    EXPECT_EQ(clicks, Clicks);
    EXPECT_TRUE(freshAfterEveryClick);
    EXPECT_EQ(w->LoopsEntered() - loopsBefore, 1u);
    EXPECT_EQ(stackMarks.size(), 1u) << "the stack grew with the clicks";
    // One "Off" (clicked by RunInstrument) stopped it all.
    EXPECT_FALSE(w->LoopRunning());
}

TEST(GuiRunLoop, OffThenOnInTheSameMessageProcessingKeepsRunning) {
    auto w = OpenWindow();
    bool clickedBoth = false;
    uint64_t framesAfter = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        if (!clickedBoth && frame >= 3) {
            QTest::mouseClick(w->Button2, Qt::LeftButton);
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            clickedBoth = true;
            framesAfter = frame;
            return true;
        }
        return !clickedBoth || frame < framesAfter + 5;
    });
    EXPECT_TRUE(clickedBoth);
    EXPECT_EQ(w->LoopsEntered(), 1u);
}

// Closing the window or File > Exit while running ends the loop at once: no frame after it.
TEST(GuiRunLoop, ClosingTheWindowOrFileExitWhileRunningEndsTheLoopWithoutAnotherFrame) {
    struct Case {
        const char* Name;
        std::function<void(TfrmMain&)> End; // no "Off": this alone must end the loop
        bool Hides;
    };
    const Case cases[] = {{"close", [](TfrmMain& w) { w.close(); }, true},
                          {"File > Exit", [](TfrmMain& w) { w.Exit1->trigger(); }, false}};
    for (const Case& c : cases) {
        auto w = OpenWindow();
        uint64_t framesAtEnd = 0;
        RunInstrument(*w, [&](uint64_t frame) {
            if (frame < 10) return true;
            if (framesAtEnd == 0) {
                framesAtEnd = w->FramesShown();
                c.End(*w);
            }
            return true;
        });
        EXPECT_FALSE(w->LoopRunning()) << c.Name;
        if (c.Hides) { EXPECT_FALSE(w->isVisible()) << c.Name; }
        EXPECT_EQ(w->FramesShown(), framesAtEnd) << c.Name;
        EXPECT_EQ(Instrument.PowerOffRequest, 1) << c.Name;
    }
}

// "On" waiting in the same message processing as the close or File > Exit, after it: the
// window is going, so nothing may start; a loop started now would run on a hidden window and
// keep the program from ever ending.
TEST(GuiRunLoop, OnHandledAfterCloseOrExitInTheSameMessageProcessingStartsNothing) {
    struct Case {
        const char* Name;
        std::function<void(TfrmMain&)> End;
    };
    const Case cases[] = {{"close", [](TfrmMain& w) { w.close(); }},
                          {"File > Exit", [](TfrmMain& w) { w.Exit1->trigger(); }}};
    for (const Case& c : cases) {
        for (bool running : {false, true}) {
            auto w = OpenWindow();
            const uint32_t loopsBefore = w->LoopsEntered();
            bool revived = false;
            // Should a loop start anyway, end it so that the test can go on and report.
            QTimer guard;
            guard.setInterval(500);
            QObject::connect(&guard, &QTimer::timeout, [&]() {
                if (w->isVisible() || !w->LoopRunning()) return;
                revived = true;
                RequestPowerOff();
            });
            guard.start();
            uint64_t framesAtEnd = 0;
            auto endThenOn = [&]() {
                QTimer::singleShot(0, [&]() {
                    framesAtEnd = w->FramesShown();
                    c.End(*w);
                });
                QTimer::singleShot(0, [&]() { w->Button1->click(); });
            };
            if (running) {
                bool queued = false;
                RunInstrument(*w, [&](uint64_t frame) {
                    if (frame >= 5 && !queued) {
                        queued = true;
                        endThenOn();
                    }
                    return true;
                });
            } else {
                endThenOn();
                QTest::qWait(100);
            }
            QTest::qWait(600);
            EXPECT_FALSE(revived) << c.Name << (running ? " while running" : " while off");
            EXPECT_FALSE(w->LoopRunning()) << c.Name;
            EXPECT_EQ(w->FramesShown(), framesAtEnd) << c.Name << ": a frame after the end";
            EXPECT_EQ(w->LoopsEntered() - loopsBefore, running ? 1u : 0u) << c.Name;
        }
    }
}

TEST(GuiRunLoop, LampShowsTheAlarmFlagsAsThePreviousFrameLeftThem) {
    auto w = OpenWindow();
    enum { Raise, SeeRed, Acknowledge, SeeMaroon, Done } stage = Raise;
    uint32_t lampWithAlarm = 0, lampAcknowledged = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame < 3) return true;
        switch (stage) {
        case Raise:
            EXPECT_EQ(w->LampColour(), LampMaroon);
            Instrument.AlarmActive = AirspeedAlarmBit;
            Instrument.AlarmAcknowledged = 0;
            stage = SeeRed;
            return true;
        case SeeRed:
            lampWithAlarm = w->LampColour();
            Instrument.AlarmActive = AirspeedAlarmBit;
            Instrument.AlarmAcknowledged = AirspeedAlarmBit;
            stage = SeeMaroon;
            return true;
        case SeeMaroon:
            lampAcknowledged = w->LampColour();
            stage = Done;
            return false;
        default:
            return false;
        }
    });
    EXPECT_EQ(lampWithAlarm, LampRed);
    EXPECT_EQ(lampAcknowledged, LampMaroon);
}

TEST(GuiRunLoop, LampIsACircleInItsBoxInTheLampColour) {
    auto w = OpenWindow();
    const QImage maroon = w->Shape1->grab().toImage();
    const qreal ratio = maroon.devicePixelRatio();
    const QPoint centre(qRound(16.5 * ratio), qRound(32.5 * ratio));
    EXPECT_EQ(maroon.pixelColor(centre), QColor(128, 0, 0));
    // Outside the circle (the box's top corner and its top strip) the window shows through.
    EXPECT_NE(maroon.pixelColor(QPoint(qRound(16 * ratio), qRound(8 * ratio))), QColor(128, 0, 0));
    QColor lit;
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == 1) {
            Instrument.AlarmActive = AirspeedAlarmBit;
            Instrument.AlarmAcknowledged = 0;
        }
        if (frame == 2) lit = w->Shape1->grab().toImage().pixelColor(centre);
        return frame < 2;
    });
    EXPECT_EQ(lit, QColor(255, 0, 0));
}

TEST(GuiRunLoop, EveryFrameCopiesTheAltitudeSensorBox) {
    auto w = OpenWindow();
    uint8_t seenChecked = 9, seenUnchecked = 9;
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == 2) w->CheckBox1->setChecked(false);
        if (frame == 3) seenUnchecked = Instrument.AirData.AltSensorOk;
        if (frame == 4) w->CheckBox1->setChecked(true);
        if (frame == 5) seenChecked = Instrument.AirData.AltSensorOk;
        return frame < 5;
    });
    EXPECT_EQ(seenUnchecked, 0);
    EXPECT_EQ(seenChecked, 1);
}

// The window's clock: each tick of its timer is one tick of the instrument's 100 ms clock,
// whether on or off. The test gives the ticks itself, so it says what a tick does and holds
// however busy the machine is.
TEST(GuiRunLoop, EachTickOfTheWindowsTimerIsOneClockTickWhetherOnOrOff) {
    auto w = OpenWindow();
    EXPECT_EQ(w->Timer1->interval(), 100);
    EXPECT_TRUE(w->Timer1->isActive());
    w->Timer1->stop();
    // Off: ten ticks count up, the eleventh turns the blink phase over.
    for (int tick = 1; tick <= 10; ++tick) {
        w->Timer1Timer();
        EXPECT_EQ(Instrument.BlinkTicks, tick) << "off, tick " << tick;
    }
    EXPECT_EQ(Instrument.BlinkPhase, 0);
    w->Timer1Timer();
    EXPECT_EQ(Instrument.BlinkTicks, 0);
    EXPECT_EQ(Instrument.BlinkPhase, 1);
    // On: a tick in a frame's message processing is one tick, taken by the next frame.
    int given = 0;
    bool oneEach = true;
    uint8_t before = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame < 3) return true;
        if (given > 0) oneEach = oneEach && Instrument.BlinkTicks == uint8_t(before + 1);
        if (given == 8) return false;
        before = Instrument.BlinkTicks;
        w->Timer1Timer();
        ++given;
        return true;
    });
    EXPECT_EQ(given, 8);
    EXPECT_TRUE(oneEach);
}

// The real timer, off and on: its ticks keep arriving (how many in a given time depends on the
// machine's load, so only that they come is checked).
TEST(GuiRunLoop, TheRealTimerKeepsTicking) {
    auto w = OpenWindow();
    int ticks = 0;
    uint8_t last = Instrument.BlinkTicks;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        if (Instrument.BlinkTicks != last) ++ticks;
        last = Instrument.BlinkTicks;
    });
    watch.start();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return ticks >= 3; }, 120000));
    ticks = 0;
    RunInstrument(*w, [&](uint64_t) {
        if (Instrument.BlinkTicks != last) ++ticks;
        last = Instrument.BlinkTicks;
        return ticks < 3;
    });
    EXPECT_EQ(ticks, 3);
}

} // namespace
