// Bezel clicks, keys and wheel, and the sensor scroll bars, as a user works them.
#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "frontends/desktop/bezel_input.h"
#include "frontends/desktop/face_control.h"
#include "gui_support.h"

namespace {

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void Wheel(QWidget* control, int angleDelta) {
    const QPointF at = control->rect().center();
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

TEST(GuiInput, EachBezelControlLatchesItsEventOnlyWhileNoneIsPending) {
    auto w = OpenWindow();
    struct Case {
        const char* Name;
        QWidget* Control;
        InputEvent Event;
    };
    const Case cases[] = {{"left key", w->LeftKeyArea, EvLeftKey},
                          {"right key", w->RightKeyArea, EvRightKey},
                          {"knob", w->KnobArea, EvKnobPress},
                          {"+", w->KnobUpButton, EvKnobUp},
                          {"-", w->KnobDownButton, EvKnobDown}};
    for (const Case& c : cases) {
        ForgetBezelEvent();
        Click(c.Control);
        EXPECT_EQ(PendingBezelEvent(), c.Event) << c.Name;
        // A second click before a screen has consumed the first is dropped.
        for (const Case& other : cases) {
            Click(other.Control);
            EXPECT_EQ(PendingBezelEvent(), c.Event) << c.Name << " then " << other.Name;
        }
    }
    ForgetBezelEvent();
}

TEST(GuiInput, PressAndReleaseMustBothBeOnTheArea) {
    auto w = OpenWindow();
    ForgetBezelEvent();
    QTest::mousePress(w->KnobArea, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w->KnobArea, Qt::LeftButton, {}, QPoint(60, 60)); // dragged off
    EXPECT_EQ(PendingBezelEvent(), EvNone);
    QTest::mouseClick(w->KnobArea, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(PendingBezelEvent(), EvNone);
}

TEST(GuiInput, ClickAreasShowAHandAndATip) {
    auto w = OpenWindow();
    for (QWidget* area : {w->LeftKeyArea, w->RightKeyArea, w->KnobArea}) {
        EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(area->toolTip().isEmpty());
    }
    EXPECT_TRUE(w->LeftKeyArea->toolTip().contains("F1"));
    EXPECT_TRUE(w->RightKeyArea->toolTip().contains("F2"));
}

TEST(GuiInput, WheelOverTheFaceTurnsTheKnobOneClickPerNotch) {
    auto w = OpenWindow();
    for (QWidget* over :
         std::initializer_list<QWidget*>{w->KnobArea, w->LeftKeyArea, w->Face, w->DisplayPanel}) {
        ForgetBezelEvent();
        Wheel(over, 120);
        EXPECT_EQ(PendingBezelEvent(), EvKnobUp);
        ForgetBezelEvent();
        Wheel(over, -120);
        EXPECT_EQ(PendingBezelEvent(), EvKnobDown);
    }
    // A fine-grained wheel turns the knob once its movement adds up to a notch.
    ForgetBezelEvent();
    Wheel(w->KnobArea, 60);
    EXPECT_EQ(PendingBezelEvent(), EvNone);
    Wheel(w->KnobArea, 60);
    EXPECT_EQ(PendingBezelEvent(), EvKnobUp);
    ForgetBezelEvent();
    // Over the rest of the window the wheel does nothing to the bezel.
    Wheel(w->ControlWidget(Control::AltitudeCaption), 120);
    Wheel(w->SensorCheck, 120);
    EXPECT_EQ(PendingBezelEvent(), EvNone);
}

TEST(GuiInput, WheelNotchesAddUpFineMovements) {
    struct Case {
        int Delta, RemainderBefore, Notches, RemainderAfter;
    };
    const Case cases[] = {{120, 0, 1, 0}, {-120, 0, -1, 0}, {360, 0, 3, 0},      {40, 0, 0, 40},
                          {40, 80, 1, 0}, {-50, 80, 0, 30}, {-100, -30, -1, -10}};
    for (const Case& c : cases) {
        int remainder = c.RemainderBefore;
        EXPECT_EQ(WheelNotches(c.Delta, remainder), c.Notches)
            << c.Delta << " " << c.RemainderBefore;
        EXPECT_EQ(remainder, c.RemainderAfter);
    }
}

TEST(GuiInput, HeldKeysRepeatOnlyKnobTurnsAndBarStepsAndShortcutsStayTheWindows) {
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Repeat;
        FocusKind Focus;
        KeyAction::Kind What;
    };
    const Case cases[] = {
        {Qt::Key_Plus, Qt::NoModifier, true, FocusKind::Button, KeyAction::Bezel},
        {Qt::Key_Right, Qt::NoModifier, true, FocusKind::Face, KeyAction::Bezel},
        {Qt::Key_Right, Qt::NoModifier, true, FocusKind::ScrollBar, KeyAction::ScrollBy},
        {Qt::Key_F1, Qt::NoModifier, true, FocusKind::Other, KeyAction::None},
        {Qt::Key_F5, Qt::NoModifier, true, FocusKind::Other, KeyAction::None},
        {Qt::Key_Space, Qt::NoModifier, true, FocusKind::Face, KeyAction::None},
        {Qt::Key_Return, Qt::NoModifier, true, FocusKind::Button, KeyAction::None},
        // Alt+O is "On", Alt+F the File menu: the window's shortcuts.
        {Qt::Key_F1, Qt::AltModifier, false, FocusKind::Face, KeyAction::None},
        {Qt::Key_Plus, Qt::ControlModifier, false, FocusKind::Face, KeyAction::None},
        {Qt::Key_O, Qt::AltModifier, false, FocusKind::Button, KeyAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionForKey(c.Key, c.Modifiers, c.Repeat, c.Focus).What, c.What)
            << c.Key << " repeat " << c.Repeat;
}

// What the face looks like, in device pixels, where a part lies.
QRgb FacePixel(FaceControl* face, QPointF at) {
    const QImage image = face->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(QPoint(int(at.x() * ratio), int(at.y() * ratio)));
}

TEST(GuiInput, TheFaceShowsAPressWhileTheButtonIsHeldAndTheKnobTurning) {
    auto w = OpenWindow();
    struct Case {
        QWidget* Area;
        FaceControl::Part Part;
    };
    for (const Case& c :
         {Case{w->LeftKeyArea, FaceControl::LeftKey}, Case{w->RightKeyArea, FaceControl::RightKey},
          Case{w->KnobArea, FaceControl::Knob}}) {
        const QPointF inCap = FaceControl::PartRect(c.Part).center() + QPointF(-7, -7);
        const QRgb up = FacePixel(w->Face, inCap);
        QTest::mousePress(c.Area, Qt::LeftButton, {}, c.Area->rect().center());
        const QRgb held = FacePixel(w->Face, inCap);
        EXPECT_LT(qGray(held), qGray(up) - 20) << "the cap darkens while held";
        QTest::mouseRelease(c.Area, Qt::LeftButton, {}, c.Area->rect().center());
        EXPECT_EQ(FacePixel(w->Face, inCap), up) << "and comes up on release";
    }
    ForgetBezelEvent();

    // A key press shows the same press for a moment.
    const QPointF inRight = FaceControl::PartRect(FaceControl::RightKey).center() + QPointF(-7, -7);
    const QRgb up = FacePixel(w->Face, inRight);
    PressKey(Qt::Key_F2);
    EXPECT_LT(qGray(FacePixel(w->Face, inRight)), qGray(up) - 20);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return FacePixel(w->Face, inRight) == up; }, 10000));
    ForgetBezelEvent();

    // The knob's index mark moves a notch with "+", "-" and the wheel (the face unfocused, so
    // that only the mark can change it).
    w->CalibrateCheck->setFocus();
    const QImage before = w->Face->grab().toImage();
    QTest::mouseClick(w->KnobUpButton, Qt::LeftButton);
    const QImage turned = w->Face->grab().toImage();
    EXPECT_NE(turned, before);
    ForgetBezelEvent();
    QTest::mouseClick(w->KnobDownButton, Qt::LeftButton);
    EXPECT_EQ(w->Face->grab().toImage(), before) << "+ then - brings the mark back";
    ForgetBezelEvent();
    Wheel(w->KnobArea, 120);
    EXPECT_EQ(w->Face->grab().toImage(), turned);
    ForgetBezelEvent();
}

// That the instrument takes the positions shows in the whole flight (e2e_flight_test), whose
// frames equal the driver's.
TEST(GuiInput, ScrollBarsWriteTheirLabels) {
    auto w = OpenWindow();
    struct Case {
        QScrollBar* Bar;
        int Position;
        QLabel* Label;
        const char* Text;
    };
    const Case cases[] = {
        {w->AltitudeBar, 65535, w->AltitudeValue, "65535"},
        {w->AltitudeBar, 1234, w->AltitudeValue, "1234"},
        {w->VerticalSpeedBar, -6000, w->VerticalSpeedValue, "-6000"},
        {w->VerticalSpeedBar, 6000, w->VerticalSpeedValue, "6000"},
        {w->VerticalSpeedBar, -5, w->VerticalSpeedValue, "-5"},
        {w->AirspeedBar, 4096, w->AirspeedValue, "4096"},
        {w->AirspeedBar, 7, w->AirspeedValue, "7"},
    };
    for (const Case& c : cases) {
        c.Bar->setValue(c.Position);
        EXPECT_EQ(c.Label->text(), c.Text);
        // The label grows with its text, as an auto-sized label does.
        EXPECT_GE(c.Label->width(), c.Label->fontMetrics().horizontalAdvance(c.Label->text()));
    }
    // The user's own clicks on the arrows step by one, the right arrow up.
    w->AirspeedBar->setValue(10);
    const QRect bar = w->AirspeedBar->rect();
    QTest::mouseClick(w->AirspeedBar, Qt::LeftButton, {},
                      QPoint(bar.right() - 3, bar.center().y()));
    EXPECT_EQ(w->AirspeedBar->value(), 11);
    EXPECT_EQ(w->AirspeedValue->text(), "11");
    // A click in the trough, right of the handle, is a step of one too.
    QTest::mouseClick(w->AirspeedBar, Qt::LeftButton, {},
                      QPoint(bar.right() - 24, bar.center().y()));
    EXPECT_EQ(w->AirspeedBar->value(), 12);
    EXPECT_EQ(w->AirspeedValue->text(), "12");
}

// Every control with a keyboard path names it in its tooltip, and the tip opens beside its
// control in the window's font, never over the control.
TEST(GuiInput, TooltipsNameTheKeysAndLeaveTheirControlInView) {
    auto w = OpenWindow();
    struct Case {
        QWidget* Control;
        const char* Says;
    };
    const Case cases[] = {
        {w->OnButton, "F5"},          {w->OffButton, "F6"},
        {w->KnobUpButton, "+ key"},   {w->KnobDownButton, "- key"},
        {w->Face, "Enter or Space"},  {w->LeftKeyArea, "F1"},
        {w->RightKeyArea, "F2"},      {w->KnobArea, "F3"},
        {w->AltitudeBar, "Page Up"},  {w->VerticalSpeedBar, "Page Up"},
        {w->AirspeedBar, "Page Up"},  {w->SensorCheck, "Space"},
        {w->CalibrateCheck, "Space"}, {w->AlarmLamp, "alarm"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.Control->toolTip().contains(c.Says)) << c.Control->toolTip().toStdString();
        const QPoint inside = c.Control->rect().center();
        QHelpEvent help(QEvent::ToolTip, inside, c.Control->mapToGlobal(inside));
        QApplication::sendEvent(c.Control, &help);
        QPointer<QWidget> tip; // deleted by Qt some time after it hides
        ASSERT_TRUE(QTest::qWaitFor(
            [&]() {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
                return tip != nullptr;
            },
            10000));
        const QRect control(c.Control->mapToGlobal(QPoint(0, 0)), c.Control->size());
        EXPECT_FALSE(tip->frameGeometry().intersects(control))
            << c.Control->toolTip().toStdString();
        EXPECT_EQ(QFontInfo(tip->font()).pixelSize(), QFontInfo(w->font()).pixelSize());
        QToolTip::hideText();
        (void)QTest::qWaitFor([&]() { return tip.isNull() || !tip->isVisible(); }, 10000);
    }
}

} // namespace
