// The window worked from the keyboard alone: Tab goes round every control, Space and Enter do
// what the focused control says, the function keys and "+"/"-" work the instrument anywhere.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/instrument/airdata.h"
#include "core/instrument/home.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "gui_support.h"

namespace {

QWidget* Focus() {
    return QApplication::focusWidget();
}

std::string Name(const TfrmMain& w, const QWidget* control) {
    const std::pair<const QWidget*, const char*> names[] = {{w.Button1, "On"},
                                                            {w.Button2, "Off"},
                                                            {w.Button3, "+"},
                                                            {w.Button4, "-"},
                                                            {w.Image1, "face"},
                                                            {w.ScrollBar29, "altitude bar"},
                                                            {w.Memo1, "Communications"},
                                                            {w.ScrollBar2, "VSI bar"},
                                                            {w.CheckBox1, "Altitude Sensor"},
                                                            {w.ScrollBar1, "ASI bar"},
                                                            {w.CheckBox2, "Calibrate"}};
    for (const auto& [widget, name] : names)
        if (widget == control) return name;
    return control ? control->metaObject()->className() : "nothing";
}

TEST(GuiKeyboard, TabVisitsEveryControlInOrderAndComesBackShiftTabGoesBack) {
    auto w = OpenWindow();
    const std::vector<QWidget*> order = {w->Button1,   w->Button2,     w->Button3,   w->Button4,
                                         w->Image1,    w->ScrollBar29, w->Memo1,     w->ScrollBar2,
                                         w->CheckBox1, w->ScrollBar1,  w->CheckBox2, w->Button1};
    w->Button1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == w->Button1; }, 10000));
    for (size_t i = 1; i < order.size(); ++i) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(Name(*w, Focus()), Name(*w, order[i])) << "Tab number " << i;
    }
    for (size_t i = order.size() - 1; i-- > 0;) {
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Name(*w, Focus()), Name(*w, order[i])) << "Shift+Tab back to " << i;
    }
    // The Communications box takes no tab characters: Tab leaves it.
    EXPECT_TRUE(w->Memo1->toPlainText().isEmpty());
}

TEST(GuiKeyboard, ArrowsPagesAndEndsMoveTheFocusedBarAndItsLabel) {
    auto w = OpenWindow();
    struct Bar {
        QScrollBar* Control;
        QLabel* Label;
        int Start;
        int Lowest, Highest; // the sensor's range, as Home and End show it
    };
    const Bar bars[] = {{w->ScrollBar29, w->Label57, 1000, 0, 65535},
                        {w->ScrollBar2, w->Label3, -50, -6000, 6000},
                        {w->ScrollBar1, w->Label2, 300, 0, 4096}};
    struct Step {
        Qt::Key Key;
        int Change; // INT_MIN / INT_MAX: to the lower / upper end
    };
    const Step steps[] = {{Qt::Key_Right, 1},     {Qt::Key_Up, 1},        {Qt::Key_Left, -1},
                          {Qt::Key_Down, -1},     {Qt::Key_PageUp, 100},  {Qt::Key_PageDown, -100},
                          {Qt::Key_End, INT_MAX}, {Qt::Key_Home, INT_MIN}};
    for (const Bar& bar : bars) {
        bar.Control->setValue(bar.Start);
        bar.Control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == bar.Control; }, 10000));
        for (const Step& step : steps) {
            const int before = bar.Control->value();
            PressKey(step.Key);
            const int expected = step.Change == INT_MAX   ? bar.Highest
                                 : step.Change == INT_MIN ? bar.Lowest
                                                          : before + step.Change;
            EXPECT_EQ(bar.Label->text(), QString::number(expected))
                << Name(*w, bar.Control) << " key " << step.Key;
        }
    }
    EXPECT_EQ(Instrument.PendingEvent, EvNone) << "arrow keys on a bar must not turn the knob";
}

// What each key does with the focus on each kind of control, the instrument off.
TEST(GuiKeyboard, EachKeyDoesWhatTheFocusedControlSays) {
    auto w = OpenWindow();
    struct Case {
        const char* Focused;
        QWidget* Control;
        Qt::Key Key;
        InputEvent Latched;
    };
    const Case cases[] = {
        {"face", w->Image1, Qt::Key_Return, EvKnobPress},
        {"face", w->Image1, Qt::Key_Enter, EvKnobPress},
        {"face", w->Image1, Qt::Key_Space, EvKnobPress},
        {"face", w->Image1, Qt::Key_Up, EvKnobUp},
        {"face", w->Image1, Qt::Key_Right, EvKnobUp},
        {"face", w->Image1, Qt::Key_Down, EvKnobDown},
        {"face", w->Image1, Qt::Key_Left, EvKnobDown},
        {"+ button", w->Button3, Qt::Key_F1, EvLeftKey},
        {"+ button", w->Button3, Qt::Key_F2, EvRightKey},
        {"+ button", w->Button3, Qt::Key_F3, EvKnobPress},
        {"- button", w->Button4, Qt::Key_Plus, EvKnobUp},
        {"check box", w->CheckBox2, Qt::Key_Minus, EvKnobDown},
        {"bar", w->ScrollBar1, Qt::Key_Plus, EvKnobUp},
        {"Communications", w->Memo1, Qt::Key_F1, EvLeftKey},
        {"Communications", w->Memo1, Qt::Key_F3, EvKnobPress},
        {"Communications", w->Memo1, Qt::Key_Plus, EvNone}, // typed into the box
        {"Communications", w->Memo1, Qt::Key_Space, EvNone},
        {"Off button", w->Button2, Qt::Key_Space, EvNone},  // clicks Off
        {"Calibrate", w->CheckBox2, Qt::Key_Space, EvNone}, // toggles it
        {"Calibrate", w->CheckBox2, Qt::Key_Return, EvNone},
    };
    for (const Case& c : cases) {
        c.Control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == c.Control; }, 10000));
        Instrument.PendingEvent = EvNone;
        PressKey(c.Key);
        EXPECT_EQ(Instrument.PendingEvent, c.Latched) << c.Focused << ", key " << c.Key;
        EXPECT_FALSE(w->LoopRunning());
    }
    Instrument.PendingEvent = EvNone;
    EXPECT_TRUE(w->Memo1->toPlainText().contains("+ ")) << "typing stays in the box";
    EXPECT_TRUE(w->CheckBox2->isChecked()) << "Space toggled Calibrate";

    // Enter on "+" clicks it: the knob turns.
    w->Button3->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == w->Button3; }, 10000));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Instrument.PendingEvent, EvKnobUp);
    Instrument.PendingEvent = EvNone;
}

// One run without the mouse: Space on "On", the sensor box toggled with Space, a walk through
// the menus with F1, F2, F3 and the face's keys, F6 to switch off, F5 to switch on again.
TEST(GuiKeyboard, AKeyboardOnlyRun) {
    auto w = OpenWindow();
    w->Button1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == w->Button1; }, 10000));

    struct Step {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        std::function<bool()> Then; // checked a few frames after the keys
        const char* What;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const std::vector<Step> steps = {
        {{}, [&] { return Focus() == w->Image1; }, "the face has the focus after On"},
        {{{Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Tab, none}},
         [&] { return Focus() == w->CheckBox1; },
         "four Tabs reach Altitude Sensor"},
        {{{Qt::Key_Space, none}},
         [&] { return !w->CheckBox1->isChecked() && Instrument.AirData.AltSensorOk == 0; },
         "Space fails the altitude sensor"},
        {{{Qt::Key_Space, none}},
         [&] { return w->CheckBox1->isChecked() && Instrument.AirData.AltSensorOk == 1; },
         "Space again mends it"},
        {{{Qt::Key_F2, none}}, [&] { return Instrument.HomePage == 1; }, "F2 turns the home page"},
        {{{Qt::Key_F3, none}},
         [&] { return CurrentScreenRoutine() == MainMenuScreen; },
         "F3 opens the main menu"},
        {{{Qt::Key_Plus, none}},
         [&] { return Instrument.MenuState.Cursor == 1; },
         "+ moves the menu cursor, with the focus on the sensor box"},
        {{{Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier}},
         [&] { return Focus() == w->Image1; },
         "Shift+Tab back to the face"},
        {{{Qt::Key_Left, none}},
         [&] { return Instrument.MenuState.Cursor == 0; },
         "Left turns the knob -"},
        {{{Qt::Key_F1, none}},
         [&] { return CurrentScreenRoutine() == HomeScreen; },
         "F1 goes home"},
        {{{Qt::Key_Return, none}},
         [&] { return CurrentScreenRoutine() == MainMenuScreen; },
         "Enter on the face presses the knob"},
        {{{Qt::Key_Space, none}},
         [&] { return CurrentScreenRoutine() != MainMenuScreen; },
         "Space on the face opens the first setup screen"},
    };

    size_t next = 0;
    int wait = 0;
    std::string failed;
    QTimer stepper;
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&]() {
        if (!w->LoopRunning()) return;
        if (next >= steps.size() || !failed.empty()) {
            PressKey(Qt::Key_F6); // "Off", from the face
            return;
        }
        if (wait == 0) {
            for (const auto& [key, modifiers] : steps[next].Keys) PressKey(key, modifiers);
            wait = 1;
            return;
        }
        if (++wait < 6) return; // let the screens consume the input
        if (!steps[next].Then()) failed = steps[next].What;
        ++next;
        wait = 0;
    });
    stepper.start();
    const uint64_t framesBefore = w->FramesShown();
    PressKey(Qt::Key_Space); // "On": returns when F6 has switched the instrument off
    stepper.stop();
    EXPECT_EQ(failed, "");
    EXPECT_EQ(next, steps.size());
    EXPECT_GT(w->FramesShown(), framesBefore + 50);

    // F5 switches on from anywhere, here the Communications box.
    w->Memo1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == w->Memo1; }, 10000));
    bool ranAgain = false;
    QTimer::singleShot(50, [&]() {
        ranAgain = w->LoopRunning();
        PressKey(Qt::Key_F6);
    });
    PressKey(Qt::Key_F5);
    EXPECT_TRUE(ranAgain);
    EXPECT_FALSE(w->LoopRunning());
}

} // namespace
