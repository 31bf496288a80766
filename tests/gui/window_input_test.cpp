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

#include "core/instrument/airdata.h"
#include "core/menus/screen_machine.h"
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
    const Case cases[] = {{"left key", w->Image2, EvLeftKey},
                          {"right key", w->Image3, EvRightKey},
                          {"knob", w->Image8, EvKnobPress},
                          {"+", w->Button3, EvKnobUp},
                          {"-", w->Button4, EvKnobDown}};
    for (const Case& c : cases) {
        Instrument.PendingEvent = EvNone;
        Click(c.Control);
        EXPECT_EQ(Instrument.PendingEvent, c.Event) << c.Name;
        // A second click before a screen has consumed the first is dropped.
        for (const Case& other : cases) {
            Click(other.Control);
            EXPECT_EQ(Instrument.PendingEvent, c.Event) << c.Name << " then " << other.Name;
        }
    }
    Instrument.PendingEvent = EvNone;
}

TEST(GuiInput, PressAndReleaseMustBothBeOnTheArea) {
    auto w = OpenWindow();
    Instrument.PendingEvent = EvNone;
    QTest::mousePress(w->Image8, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w->Image8, Qt::LeftButton, {}, QPoint(60, 60)); // dragged off
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
    QTest::mouseClick(w->Image8, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
}

TEST(GuiInput, ClickAreasShowAHandAndATip) {
    auto w = OpenWindow();
    for (QWidget* area : {w->Image2, w->Image3, w->Image8}) {
        EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(area->toolTip().isEmpty());
    }
    EXPECT_TRUE(w->Image2->toolTip().contains("F1"));
    EXPECT_TRUE(w->Image3->toolTip().contains("F2"));
}

TEST(GuiInput, WheelOverTheFaceTurnsTheKnobOneClickPerNotch) {
    auto w = OpenWindow();
    for (QWidget* over :
         std::initializer_list<QWidget*>{w->Image8, w->Image2, w->Image1, w->Panel1}) {
        Instrument.PendingEvent = EvNone;
        Wheel(over, 120);
        EXPECT_EQ(Instrument.PendingEvent, EvKnobUp);
        Instrument.PendingEvent = EvNone;
        Wheel(over, -120);
        EXPECT_EQ(Instrument.PendingEvent, EvKnobDown);
    }
    // A fine-grained wheel turns the knob once its movement adds up to a notch.
    Instrument.PendingEvent = EvNone;
    Wheel(w->Image8, 60);
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
    Wheel(w->Image8, 60);
    EXPECT_EQ(Instrument.PendingEvent, EvKnobUp);
    Instrument.PendingEvent = EvNone;
    // Over the rest of the window the wheel does nothing to the bezel.
    Wheel(w->Label55, 120);
    Wheel(w->CheckBox1, 120);
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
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
         {Case{w->Image2, FaceControl::LeftKey}, Case{w->Image3, FaceControl::RightKey},
          Case{w->Image8, FaceControl::Knob}}) {
        const QPointF inCap = FaceControl::PartRect(c.Part).center() + QPointF(-7, -7);
        const QRgb up = FacePixel(w->Image1, inCap);
        QTest::mousePress(c.Area, Qt::LeftButton, {}, c.Area->rect().center());
        const QRgb held = FacePixel(w->Image1, inCap);
        EXPECT_LT(qGray(held), qGray(up) - 20) << "the cap darkens while held";
        QTest::mouseRelease(c.Area, Qt::LeftButton, {}, c.Area->rect().center());
        EXPECT_EQ(FacePixel(w->Image1, inCap), up) << "and comes up on release";
    }
    Instrument.PendingEvent = EvNone;

    // A key press shows the same press for a moment.
    const QPointF inRight = FaceControl::PartRect(FaceControl::RightKey).center() + QPointF(-7, -7);
    const QRgb up = FacePixel(w->Image1, inRight);
    PressKey(Qt::Key_F2);
    EXPECT_LT(qGray(FacePixel(w->Image1, inRight)), qGray(up) - 20);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return FacePixel(w->Image1, inRight) == up; }, 10000));
    Instrument.PendingEvent = EvNone;

    // The knob's index mark moves a notch with "+", "-" and the wheel (the face unfocused, so
    // that only the mark can change it).
    w->CheckBox2->setFocus();
    const QImage before = w->Image1->grab().toImage();
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    const QImage turned = w->Image1->grab().toImage();
    EXPECT_NE(turned, before);
    Instrument.PendingEvent = EvNone;
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    EXPECT_EQ(w->Image1->grab().toImage(), before) << "+ then - brings the mark back";
    Instrument.PendingEvent = EvNone;
    Wheel(w->Image8, 120);
    EXPECT_EQ(w->Image1->grab().toImage(), turned);
    Instrument.PendingEvent = EvNone;
}

TEST(GuiInput, ScrollBarsWriteTheirLabelsAndFields) {
    auto w = OpenWindow();
    struct Case {
        QScrollBar* Bar;
        int Position;
        QLabel* Label;
        const char* Text;
        int64_t (*Field)();
    };
    const Case cases[] = {
        {w->ScrollBar29, 65535, w->Label57, "65535",
         [] { return int64_t(Instrument.AirData.Altitude); }},
        {w->ScrollBar29, 1234, w->Label57, "1234",
         [] { return int64_t(Instrument.AirData.Altitude); }},
        {w->ScrollBar2, -6000, w->Label3, "-6000",
         [] { return int64_t(Instrument.AirData.VerticalSpeed); }},
        {w->ScrollBar2, 6000, w->Label3, "6000",
         [] { return int64_t(Instrument.AirData.VerticalSpeed); }},
        {w->ScrollBar2, -5, w->Label3, "-5",
         [] { return int64_t(Instrument.AirData.VerticalSpeed); }},
        {w->ScrollBar1, 4096, w->Label2, "4096", [] { return int64_t(Instrument.AirData.AsiRaw); }},
        {w->ScrollBar1, 7, w->Label2, "7", [] { return int64_t(Instrument.AirData.AsiRaw); }},
    };
    for (const Case& c : cases) {
        c.Bar->setValue(c.Position);
        EXPECT_EQ(c.Label->text(), c.Text);
        EXPECT_EQ(c.Field(), c.Position) << c.Text;
        // The label grows with its text, as an auto-sized label does.
        EXPECT_GE(c.Label->width(), c.Label->fontMetrics().horizontalAdvance(c.Label->text()));
    }
    // The user's own clicks on the arrows step by one, the right arrow up.
    w->ScrollBar1->setValue(10);
    const QRect bar = w->ScrollBar1->rect();
    QTest::mouseClick(w->ScrollBar1, Qt::LeftButton, {}, QPoint(bar.right() - 3, bar.center().y()));
    EXPECT_EQ(w->ScrollBar1->value(), 11);
    EXPECT_EQ(w->Label2->text(), "11");
    EXPECT_EQ(Instrument.AirData.AsiRaw, 11);
    // A click in the trough, right of the handle, is a step of one too.
    QTest::mouseClick(w->ScrollBar1, Qt::LeftButton, {},
                      QPoint(bar.right() - 24, bar.center().y()));
    EXPECT_EQ(w->ScrollBar1->value(), 12);
    EXPECT_EQ(w->Label2->text(), "12");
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
        {w->Button1, "F5"},
        {w->Button2, "F6"},
        {w->Button3, "+ key"},
        {w->Button4, "- key"},
        {w->Image1, "Enter or Space"},
        {w->Image2, "F1"},
        {w->Image3, "F2"},
        {w->Image8, "F3"},
        {w->ScrollBar29, "Page Up"},
        {w->ScrollBar2, "Page Up"},
        {w->ScrollBar1, "Page Up"},
        {w->CheckBox1, "Space"},
        {w->CheckBox2, "Space"},
        {w->Shape1, "alarm"},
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
