// TIMERS SETUP: FLIGHT, and T/O AIRSPEED only in DETECT, wrapping over 0..500.
#include "drive.h"

namespace {

using namespace drive;

// Opens TIMERS SETUP and switches FLIGHT to DETECT through the list, leaving edit mode.
void OpenInDetect(HeadlessSession& s) {
    // Opening setup list 3 lands on its first entry, FLIGHT, with the cursor at 0 and out of edit
    // mode.
    OpenSetup(s, 3);
    // The knob enters edit mode on FLIGHT, "+" moves it from MANUAL to DETECT, and the second knob
    // press leaves edit mode with the cursor still on FLIGHT.
    Drive(s, {"knob", "+", "knob"});
    ASSERT_EQ(Instrument.Settings.TimerMode, 1);
}

TEST(TimerSetup, ManualShowsOneEntryAndTheKnobOnlyResetsTheStep) {
    HeadlessSession s;
    OpenSetup(s, 3);
    // Each right press multiplies the step by ten, so two presses take it from 1 through 10 to
    // 100.
    Drive(s, {"right", "right"});
    EXPECT_EQ(Instrument.MenuState.EditStep, 100);
    // With only FLIGHT in the list a turn has nowhere to move the cursor, yet it still counts as a
    // cursor move and puts the step back to 1.
    for (const char* turn : {"+", "-"}) {
        Drive(s, {turn, "frames 1"});
        EXPECT_EQ(Instrument.MenuState.Cursor, 0) << turn;
        EXPECT_EQ(Instrument.MenuState.EditStep, 1) << turn;
        ExpectListShows({Row("FLIGHT: ", "MANUAL")}, turn);
        ExpectScrollBar(0, 1, turn);
        ExpectStepShows("", turn);
    }
}

TEST(TimerSetup, TakeoffAirspeedAppearsAndGoesWithFlightWhileEditing) {
    HeadlessSession s;
    OpenSetup(s, 3);
    Drive(s, {"knob", "+", "frames 1"});
    ExpectListShows({Row("FLIGHT: ", "DETECT"), Row("T/O AIRSPEED: ", "30")}, "DETECT");
    ExpectScrollBar(0, 2, "DETECT");
    // Still in edit mode, "-" returns FLIGHT to MANUAL and the T/O AIRSPEED row goes at once,
    // without leaving edit mode first.
    Drive(s, {"-", "frames 1"});
    ExpectListShows({Row("FLIGHT: ", "MANUAL")}, "MANUAL again");
    ExpectScrollBar(0, 1, "MANUAL again");
    // With two entries a cursor turn either way from 0 reaches 1, so "-" lands on the second entry
    // here and "+" below wraps back to 0.
    Drive(s, {"+", "knob", "-", "frames 1"});
    EXPECT_EQ(Instrument.MenuState.Cursor, 1)
        << "knob - from FLIGHT selects T/O AIRSPEED in DETECT";
    ExpectScrollBar(1, 2, "second entry");
    ExpectListShows({Row("FLIGHT: ", "DETECT"), Row("T/O AIRSPEED: ", "30")}, "selected");
    Drive(s, {"+"});
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);
}

TEST(TimerSetup, TakeoffAirspeedWrapsOverItsRangeWhateverTheStep) {
    const struct {
        uint16_t from;
        int rightKeys; // 0 X1, 1 X10, 2 X100
        const char* turn;
        uint16_t to;
    } cases[] = {
        {0, 0, "-", 500}, {500, 0, "+", 0},   {30, 0, "+", 31},  {30, 0, "-", 29},
        {5, 1, "-", 500}, {10, 1, "-", 0},    {495, 1, "+", 0},  {490, 1, "+", 500},
        {450, 2, "+", 0}, {400, 2, "+", 500}, {50, 2, "-", 500}, {100, 2, "-", 0},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        OpenInDetect(s);
        // The cursor moves to T/O AIRSPEED before the step is chosen, because a cursor move resets
        // the step to 1 and would undo the right presses.
        Drive(s, {"+"});
        Instrument.Settings.TakeoffSpeed = c.from;
        Repeat(s, "right", c.rightKeys);
        Drive(s, {"knob", c.turn});
        EXPECT_EQ(Instrument.Settings.TakeoffSpeed, c.to)
            << c.from << " " << c.turn << " step " << Instrument.MenuState.EditStep;
    }
}

TEST(TimerSetup, TheStepShowsOnlyOnTakeoffAirspeedAndACursorMoveResetsIt) {
    HeadlessSession s;
    OpenInDetect(s);
    const struct {
        const char* key;
        uint16_t step;
        const char* shown;
    } steps[] = {
        {"frames 0", 1, ""},    {"right", 10, ""},      {"+", 1, "X1"},       {"right", 10, "X10"},
        {"right", 100, "X100"}, {"right", 1, "X1"},     {"right", 10, "X10"}, {"knob", 10, "X10"},
        {"+", 10, "X10"},       {"right", 100, "X100"}, {"+", 100, "X100"},   {"knob", 100, "X100"},
        {"-", 1, ""},           {"-", 1, "X1"},
    };
    for (const auto& st : steps) {
        Drive(s, {st.key, "frames 1"});
        EXPECT_EQ(Instrument.MenuState.EditStep, st.step) << st.key;
        ExpectStepShows(st.shown, st.key);
    }
    // 30 at the start, plus 10 at step X10, plus 100 at step X100, gives 140; the cursor moves at
    // the end do not touch the value.
    EXPECT_EQ(Instrument.Settings.TakeoffSpeed, 140);
}

} // namespace
