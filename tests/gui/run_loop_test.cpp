// "On", "Off", File > Exit and closing the window, with the run loop going; the lamp, the
// altitude sensor box and the clock as the loop sees them.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <set>

#include "gui_support.h"

namespace {

// The frame the instrument drew last.
std::vector<uint8_t> Drawn() {
    return std::vector<uint8_t>(DisplayPixels(), DisplayPixels() + DisplayWidth * DisplayHeight);
}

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
    EXPECT_TRUE(PowerOffRequested());
    // Off: nothing more is drawn, however long the window stays open.
    QTest::qWait(150);
    EXPECT_EQ(w->FramesShown(), framesAtOff);
}

TEST(GuiRunLoop, OffBeforeOnChangesNothingAndOnStartsNormally) {
    auto w = OpenWindow();
    QTest::mouseClick(w->OffButton, Qt::LeftButton);
    EXPECT_EQ(w->FramesShown(), 0u);
    EXPECT_FALSE(w->LoopRunning());
    uint64_t frames = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        frames = frame;
        return frame < 5;
    });
    EXPECT_GE(frames, 5u);
}

// A loop that "On" entered again would nest inside the running one: its frames, and the steps
// their message processing runs, would stand deeper on the stack from the first click on, and
// the loop would count a second entry. A few clicks show that as surely as thousands.
TEST(GuiRunLoop, OnWhileRunningRestartsTheOneLoopInPlace) {
    constexpr int Clicks = 5;
    auto w = OpenWindow();
    const uint32_t loopsBefore = w->LoopsEntered();
    std::set<uintptr_t> stackMarks;
    int clicks = 0;
    bool freshAfterEveryClick = true;
    RunInstrument(*w, [&](uint64_t) {
        volatile char mark = 0;
        stackMarks.insert(reinterpret_cast<uintptr_t>(&mark));
        if (clicks == Clicks) return false;
        // Something for the restart to undo.
        LatchEvent(EvKnobPress);
        QTest::mouseClick(w->OnButton, Qt::LeftButton);
        ++clicks;
        freshAfterEveryClick = freshAfterEveryClick && PendingBezelEvent() == EvNone &&
                               std::string(CurrentScreenName()) == "HomeScreen" &&
                               !PowerOffRequested();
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
            QTest::mouseClick(w->OffButton, Qt::LeftButton);
            QTest::mouseClick(w->OnButton, Qt::LeftButton);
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
        std::function<void(WindowProbe&)> End; // no "Off": this alone must end the loop
        bool Hides;
    };
    const Case cases[] = {{"close", [](WindowProbe& w) { w.close(); }, true},
                          {"File > Exit", [](WindowProbe& w) { w.ExitAction->trigger(); }, false}};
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
        EXPECT_TRUE(PowerOffRequested()) << c.Name;
    }
}

// "On" waiting in the same message processing as the close or File > Exit, after it: the
// window is going, so nothing may start; a loop started now would run on a hidden window and
// keep the program from ever ending.
TEST(GuiRunLoop, OnHandledAfterCloseOrExitInTheSameMessageProcessingStartsNothing) {
    struct Case {
        const char* Name;
        std::function<void(WindowProbe&)> End;
    };
    const Case cases[] = {{"close", [](WindowProbe& w) { w.close(); }},
                          {"File > Exit", [](WindowProbe& w) { w.ExitAction->trigger(); }}};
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
                QTimer::singleShot(0, [&]() { w->OnButton->click(); });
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

// The airspeed above its never-exceed speed raises the alarm; a key on the flight display
// acknowledges it. The lamp is set at the start of a frame, so it shows what the frame before
// left: still red in the frame whose screen takes the key, dark red from the next one.
TEST(GuiRunLoop, LampShowsTheAlarmAsThePreviousFrameLeftIt) {
    auto w = OpenWindow();
    enum { Raise, Acknowledge, TakenByTheScreen, Done } stage = Raise;
    uint32_t lampBeforeAlarm = 0, lampWhileTaken = 0, lampAcknowledged = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        switch (stage) {
        case Raise:
            lampBeforeAlarm = w->LampColour();
            w->AirspeedBar->setValue(AirspeedReadingMax);
            stage = Acknowledge;
            return true;
        case Acknowledge:
            if (w->LampColour() != LampRed) return frame < 5000;
            LatchEvent(EvKnobUp);
            stage = TakenByTheScreen;
            return true;
        case TakenByTheScreen:
            lampWhileTaken = w->LampColour();
            stage = Done;
            return true;
        default:
            lampAcknowledged = w->LampColour();
            return false;
        }
    });
    EXPECT_EQ(lampBeforeAlarm, LampMaroon);
    EXPECT_EQ(stage, Done) << "no alarm";
    EXPECT_EQ(lampWhileTaken, LampRed);
    EXPECT_EQ(lampAcknowledged, LampMaroon);
}

TEST(GuiRunLoop, LampIsACircleInItsBoxInTheLampColour) {
    auto w = OpenWindow();
    const QImage maroon = w->AlarmLamp->grab().toImage();
    const qreal ratio = maroon.devicePixelRatio();
    const QPoint centre(qRound(16.5 * ratio), qRound(32.5 * ratio));
    EXPECT_EQ(maroon.pixelColor(centre), QColor(128, 0, 0));
    // Outside the circle (the box's top corner and its top strip) the window shows through.
    EXPECT_NE(maroon.pixelColor(QPoint(qRound(16 * ratio), qRound(8 * ratio))), QColor(128, 0, 0));
    QColor lit;
    w->AirspeedBar->setValue(AirspeedReadingMax); // above the never-exceed speed: the alarm
    RunInstrument(*w, [&](uint64_t frame) {
        if (w->LampColour() != LampRed) return frame < 5000;
        lit = w->AlarmLamp->grab().toImage().pixelColor(centre);
        return false;
    });
    EXPECT_EQ(lit, QColor(255, 0, 0));
}

// The box changed in one frame's message processing shows on the flight display drawn in the
// next: ALTITUDE SENSOR ERROR, and gone again.
TEST(GuiRunLoop, EveryFrameCopiesTheAltitudeSensorBox) {
    auto w = OpenWindow();
    std::vector<uint8_t> working, failed, mended;
    RunInstrument(*w, [&](uint64_t frame) {
        if (frame == 2) {
            working = Drawn();
            w->SensorCheck->setChecked(false);
        }
        if (frame == 3) {
            failed = Drawn();
            w->SensorCheck->setChecked(true);
        }
        if (frame == 4) mended = Drawn();
        return frame < 4;
    });
    ASSERT_FALSE(working.empty());
    EXPECT_NE(failed, working);
    EXPECT_EQ(mended, working);
}

// The window's clock: each tick of its timer is one tick of the instrument's 100 ms clock,
// whether on or off. It shows in the blinking red box of an airspeed above the never-exceed
// speed, drawn while the blink phase is up: the phase turns over every ClockBlinkTicks ticks.
// The test gives the ticks itself, so it says what a tick does and holds however busy the
// machine is.
TEST(GuiRunLoop, EachTickOfTheWindowsTimerIsOneClockTickWhetherOnOrOff) {
    auto w = OpenWindow();
    EXPECT_EQ(w->ClockTimer->interval(), ClockPeriodMs);
    EXPECT_TRUE(w->ClockTimer->isActive());
    w->ClockTimer->stop();
    FreshProgramState(); // the clock back at its start, the phase down
    constexpr int WhileOff = 5;
    for (int tick = 0; tick < WhileOff; ++tick) w->ClockTick();
    w->AirspeedBar->setValue(AirspeedReadingMax);
    // Until the airspeed has settled no tick is given: the box stays hidden.
    std::vector<uint8_t> hidden;
    int sameFrames = 0, given = 0, wrong = 0, turns = 0;
    bool shownBefore = false;
    RunInstrument(*w, [&](uint64_t frame) {
        const std::vector<uint8_t> now = Drawn();
        if (sameFrames < 20) {
            sameFrames = now == hidden && w->LampColour() == LampRed ? sameFrames + 1 : 0;
            hidden = now;
            return frame < 20000;
        }
        // Every tick given so far has been taken by a frame.
        const bool shown = now != hidden;
        const bool phaseUp = (WhileOff + given) / ClockBlinkTicks % 2 == 1;
        if (shown != phaseUp) ++wrong;
        if (shown != shownBefore) ++turns;
        shownBefore = shown;
        if (given == 3 * int(ClockBlinkTicks)) return false;
        w->ClockTick();
        ++given;
        return true;
    });
    EXPECT_EQ(given, 3 * int(ClockBlinkTicks)) << "the airspeed never settled";
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(turns, 3);
}

// The real timer, off and on: its ticks keep arriving (how many in a given time depends on the
// machine's load, so only that they come is checked). On, they blink the alarm's box.
TEST(GuiRunLoop, TheRealTimerKeepsTicking) {
    auto w = OpenWindow();
    int ticks = 0;
    QObject::connect(w->ClockTimer, &QTimer::timeout, [&]() { ++ticks; });
    EXPECT_TRUE(QTest::qWaitFor([&]() { return ticks >= 3; }, 120000));
    w->AirspeedBar->setValue(AirspeedReadingMax);
    std::vector<uint8_t> last;
    int changes = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        const std::vector<uint8_t> now = Drawn();
        // Once the airspeed has settled (some hundred frames), only the box changes.
        if (frame > 500 && now != last) ++changes;
        last = now;
        return changes < 3;
    });
    EXPECT_EQ(changes, 3);
}

} // namespace
