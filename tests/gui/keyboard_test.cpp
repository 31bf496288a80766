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

#include "gui_support.h"

namespace {

QWidget* Focus() {
    return QApplication::focusWidget();
}

// A control by its role in the layout table ("onButton").
std::string Name(const QWidget* control) {
    if (!control) return "nothing";
    const QString role = control->objectName();
    return role.isEmpty() ? control->metaObject()->className() : role.toStdString();
}

// Round the controls in the layout table's tab order, and back.
TEST(GuiKeyboard, TabVisitsEveryControlInOrderAndComesBackShiftTabGoesBack) {
    auto w = OpenWindow();
    Control tabOrder[ControlCount];
    const int count = TabOrder(tabOrder);
    ASSERT_GT(count, 1);
    std::vector<QWidget*> order;
    for (int i = 0; i < count; ++i) order.push_back(w->ControlWidget(tabOrder[i]));
    order.push_back(order.front());
    order.front()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == order.front(); }, 10000));
    for (size_t i = 1; i < order.size(); ++i) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(Name(Focus()), Name(order[i])) << "Tab number " << i;
    }
    for (size_t i = order.size() - 1; i-- > 0;) {
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Name(Focus()), Name(order[i])) << "Shift+Tab back to " << i;
    }
    // The Communications box takes no tab characters: Tab leaves it.
    EXPECT_TRUE(w->CommsBox->toPlainText().isEmpty());
}

TEST(GuiKeyboard, ArrowsPagesAndEndsMoveTheFocusedBarAndItsLabel) {
    auto w = OpenWindow();
    struct Bar {
        QScrollBar* Control;
        QLabel* Label;
        int Start;
        int Lowest, Highest; // the sensor's range, as Home and End show it
    };
    const Bar bars[] = {{w->AltitudeBar, w->AltitudeValue, 1000, 0, 65535},
                        {w->VerticalSpeedBar, w->VerticalSpeedValue, -50, -6000, 6000},
                        {w->AirspeedBar, w->AirspeedValue, 300, 0, 4096}};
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
                << Name(bar.Control) << " key " << step.Key;
        }
    }
    EXPECT_EQ(PendingBezelEvent(), EvNone) << "arrow keys on a bar must not turn the knob";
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
        {"face", w->Face, Qt::Key_Return, EvKnobPress},
        {"face", w->Face, Qt::Key_Enter, EvKnobPress},
        {"face", w->Face, Qt::Key_Space, EvKnobPress},
        {"face", w->Face, Qt::Key_Up, EvKnobUp},
        {"face", w->Face, Qt::Key_Right, EvKnobUp},
        {"face", w->Face, Qt::Key_Down, EvKnobDown},
        {"face", w->Face, Qt::Key_Left, EvKnobDown},
        {"+ button", w->KnobUpButton, Qt::Key_F1, EvLeftKey},
        {"+ button", w->KnobUpButton, Qt::Key_F2, EvRightKey},
        {"+ button", w->KnobUpButton, Qt::Key_F3, EvKnobPress},
        {"- button", w->KnobDownButton, Qt::Key_Plus, EvKnobUp},
        {"check box", w->CalibrateCheck, Qt::Key_Minus, EvKnobDown},
        {"bar", w->AirspeedBar, Qt::Key_Plus, EvKnobUp},
        {"Communications", w->CommsBox, Qt::Key_F1, EvLeftKey},
        {"Communications", w->CommsBox, Qt::Key_F3, EvKnobPress},
        {"Communications", w->CommsBox, Qt::Key_Plus, EvNone}, // typed into the box
        {"Communications", w->CommsBox, Qt::Key_Space, EvNone},
        {"Off button", w->OffButton, Qt::Key_Space, EvNone},     // clicks Off
        {"Calibrate", w->CalibrateCheck, Qt::Key_Space, EvNone}, // toggles it
        {"Calibrate", w->CalibrateCheck, Qt::Key_Return, EvNone},
    };
    for (const Case& c : cases) {
        c.Control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == c.Control; }, 10000));
        ForgetBezelEvent();
        PressKey(c.Key);
        EXPECT_EQ(PendingBezelEvent(), c.Latched) << c.Focused << ", key " << c.Key;
        EXPECT_FALSE(w->LoopRunning());
    }
    ForgetBezelEvent();
    EXPECT_TRUE(w->CommsBox->toPlainText().contains("+ ")) << "typing stays in the box";
    EXPECT_TRUE(w->CalibrateCheck->isChecked()) << "Space toggled Calibrate";

    // Enter on "+" clicks it: the knob turns.
    w->KnobUpButton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == w->KnobUpButton; }, 10000));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(PendingBezelEvent(), EvKnobUp);
    ForgetBezelEvent();
}

// One run without the mouse: Space on "On", the sensor box toggled with Space, a walk through
// the menus with F1, F2, F3 and the face's keys, F6 to switch off, F5 to switch on again.
TEST(GuiKeyboard, AKeyboardOnlyRun) {
    auto w = OpenWindow();
    w->OnButton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == w->OnButton; }, 10000));

    struct Step {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        std::function<bool()> Then; // checked a few frames after the keys
        const char* What;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // The display as the steps find it: the flight display, the main menu's first entry.
    const auto shown = [] {
        return std::vector<uint8_t>(DisplayPixels(),
                                    DisplayPixels() + DisplayWidth * DisplayHeight);
    };
    const auto screen = [] { return std::string(CurrentScreenName()); };
    std::vector<uint8_t> flight, firstEntry;
    const std::vector<Step> steps = {
        {{},
         [&] {
             flight = shown();
             return Focus() == w->Face;
         },
         "the face has the focus after On"},
        {{{Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Tab, none}},
         [&] { return Focus() == w->SensorCheck; },
         "four Tabs reach Altitude Sensor"},
        {{{Qt::Key_Space, none}},
         [&] { return !w->SensorCheck->isChecked() && shown() != flight; },
         "Space fails the altitude sensor"},
        {{{Qt::Key_Space, none}},
         [&] { return w->SensorCheck->isChecked() && shown() == flight; },
         "Space again mends it"},
        {{{Qt::Key_F2, none}},
         [&] { return screen() == "HomeScreen" && shown() != flight; },
         "F2 turns the home page"},
        {{{Qt::Key_F3, none}},
         [&] {
             firstEntry = shown();
             return screen() == "MainMenuScreen";
         },
         "F3 opens the main menu"},
        {{{Qt::Key_Plus, none}},
         [&] { return screen() == "MainMenuScreen" && shown() != firstEntry; },
         "+ moves the menu cursor, with the focus on the sensor box"},
        {{{Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier}},
         [&] { return Focus() == w->Face; },
         "Shift+Tab back to the face"},
        {{{Qt::Key_Left, none}}, [&] { return shown() == firstEntry; }, "Left turns the knob -"},
        {{{Qt::Key_F1, none}}, [&] { return screen() == "HomeScreen"; }, "F1 goes home"},
        {{{Qt::Key_Return, none}},
         [&] { return screen() == "MainMenuScreen"; },
         "Enter on the face presses the knob"},
        {{{Qt::Key_Space, none}},
         [&] { return screen() != "MainMenuScreen"; },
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
    w->CommsBox->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Focus() == w->CommsBox; }, 10000));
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
