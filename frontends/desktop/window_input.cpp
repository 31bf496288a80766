// The window's keyboard, mouse and tooltips: one keyboard table for every control (see
// frontends/desktop/bezel_input.h), the click areas over the key caps and the knob with the press
// shown while held, the wheel over the face, and tooltips that name each control's keys.
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include "frontends/desktop/bezel_input.h"
#include "frontends/desktop/main_window.h"

namespace {

// Maps a bezel event to the face part that ShowAndLatch flashes; any event without a key cap or
// knob press of its own, the knob turns among them, maps to NoPart.
FaceControl::Part PartFor(InputEvent event) {
    switch (event) {
    case EvLeftKey:
        return FaceControl::LeftKey;
    case EvRightKey:
        return FaceControl::RightKey;
    case EvKnobPress:
        return FaceControl::Knob;
    default:
        return FaceControl::NoPart;
    }
}

} // namespace

void TfrmMain::SetToolTips() {
    // The same key text ends all three scroll bars' tips, after each one's range.
    const QString scroll = tr("Right or Up raises it by one, Left or Down lowers it; Page Up and "
                              "Page Down by 100; Home and End to its ends");
    Button1->setToolTip(tr("Switch the instrument on, at its factory settings (F5, or Space "
                           "or Enter here)"));
    Button2->setToolTip(tr("Switch the instrument off (F6, or Space or Enter here)"));
    Button3->setToolTip(tr("Turn the knob one notch + (the + key anywhere)"));
    Button4->setToolTip(tr("Turn the knob one notch - (the - key anywhere)"));
    Image1->setToolTip(tr("The instrument. Focused (Tab): Enter or Space presses the knob, Up "
                          "or Right turns it +, Down or Left turns it -; the wheel turns it"));
    Image2->setToolTip(tr("Left key: click, or F1 anywhere"));
    Image3->setToolTip(tr("Right key: click, or F2 anywhere"));
    Image8->setToolTip(tr("Knob: click or F3 to press; the wheel, + or - to turn"));
    // The ranges are read from the same constants as the bars' limits, so the tips follow any
    // change to them.
    ScrollBar29->setToolTip(
        tr("Altitude, %1 to %2 ft. %3").arg(AltitudeMin).arg(AltitudeMax).arg(scroll));
    ScrollBar2->setToolTip(tr("Vertical speed, %1 to %2 ft/min. %3")
                               .arg(VerticalSpeedMin)
                               .arg(VerticalSpeedMax)
                               .arg(scroll));
    ScrollBar1->setToolTip(tr("Airspeed sensor reading, %1 to %2. %3")
                               .arg(AirspeedReadingMin)
                               .arg(AirspeedReadingMax)
                               .arg(scroll));
    CheckBox1->setToolTip(tr("Altitude sensor working; untick it (Space) to make it fail"));
    CheckBox2->setToolTip(tr("Calibrate (Space toggles it); no effect on the instrument"));
    Shape1->setToolTip(tr("Airspeed alarm: bright red while an alarm is active and not yet "
                          "acknowledged (any key or knob action on the flight display "
                          "acknowledges it), dark red otherwise"));
    Memo1->setToolTip(tr("The serial sentences the instrument sends while SERIAL OUT is on. "
                         "Right-click to copy, clear or save them; Tab moves on"));
}

// Tooltips open under their control, or over it near the screen's bottom, never on it: the
// control stays visible while its tip explains it.
bool TfrmMain::ShowTipBeside(QObject* watched) {
    auto* control = qobject_cast<QWidget*>(watched);
    // Only widgets of this window that have a tip are handled; returning false leaves the event to
    // Qt's usual tooltip handling.
    if (!control || control->window() != this || control->toolTip().isEmpty()) return false;
    const QRect where(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QString tip = control->toolTip();
    // Tying the tip to control->rect() makes Qt hide it once the mouse leaves the control.
    QToolTip::showText(where.bottomLeft() + QPoint(0, 4), tip, control, control->rect());
    // The tip is placed with an offset for the mouse cursor and kept on the screen; move it
    // where it belongs once its size is known.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // QTipLabel is Qt's own class for the tip window; showText does not return it, so it is
        // found among the top-level widgets.
        if (!top->inherits("QTipLabel") || !top->isVisible()) continue;
        QPoint at = where.bottomLeft() + QPoint(0, 4);
        const QRect screen = control->screen()->geometry();
        // On a screen with y from 0 to 1079, a control spanning y 1000 to 1039 and a tip 50 high
        // give at.y 1043, and 1093 is past 1079, so the tip moves above the control to 1000 - 4 -
        // 50 = 946.
        if (at.y() + top->height() > screen.bottom()) at.setY(where.top() - 4 - top->height());
        // Kept inside the screen horizontally: with x from 0 to 1919, a tip 300 wide asked for at
        // x 1800 moves to 1620.
        at.setX(qBound(screen.left(), at.x(), screen.right() + 1 - top->width()));
        top->move(at);
    }
    // Returning true consumes the event, so Qt does not show the tip a second time at the cursor.
    return true;
}

// A bezel event from a key, the wheel or the "+"/"-" buttons: the face shows the press or
// the knob's turn, then the event is latched.
void TfrmMain::ShowAndLatch(InputEvent event) {
    // A knob turn moves the drawn knob by one notch in its direction; every other event flashes
    // its part.
    if (event == EvKnobUp || event == EvKnobDown)
        Image1->TurnKnob(event == EvKnobUp ? 1 : -1);
    else
        Image1->Flash(PartFor(event));
    // Latch notes the input for a recording, and stops a played script, before the event reaches
    // the instrument.
    Latch(event);
}

bool TfrmMain::HandleKey(QObject* watched, QEvent* event) {
    // PanelSurface is taken without the check; any other object must be a widget of this window,
    // so keys in dialogs and other windows keep their own handling.
    if (watched != PanelSurface) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this) return false;
    }
    // The kind comes from the widget that has the focus, not from the watched object, so one key
    // means one thing wherever its event arrives.
    QWidget* focus = QApplication::focusWidget();
    FocusKind kind = FocusKind::Other;
    if (focus == Image1)
        kind = FocusKind::Face;
    else if (focus == Memo1)
        kind = FocusKind::TextBox;
    else if (qobject_cast<QPushButton*>(focus))
        kind = FocusKind::Button;
    else if (qobject_cast<QCheckBox*>(focus))
        kind = FocusKind::CheckBox;
    else if (qobject_cast<QScrollBar*>(focus))
        kind = FocusKind::ScrollBar;

    auto* key = static_cast<QKeyEvent*>(event);
    // The table decides what every key does; the switch below only carries out its answer.
    const KeyAction action = ActionForKey(key->key(), key->modifiers(), key->isAutoRepeat(), kind);
    auto* bar = qobject_cast<QScrollBar*>(focus);
    switch (action.What) {
    case KeyAction::None:
        return false;
    case KeyAction::Bezel:
        ShowAndLatch(action.Event);
        return true;
    case KeyAction::PowerOn:
        Button1->click(); // returns when the instrument is switched off again
        return true;
    case KeyAction::PowerOff:
        Button2->click();
        return true;
    case KeyAction::Click:
        static_cast<QPushButton*>(focus)->click();
        return true;
    case KeyAction::ScrollBy:
        // setValue keeps the value within the bar's range: a step of 100 from 950 on a bar whose
        // maximum is 1000 gives 1000.
        bar->setValue(bar->value() + action.Step);
        return true;
    case KeyAction::ScrollEnd:
        // The step's sign chooses the end: negative goes to the minimum, anything else to the
        // maximum.
        bar->setValue(action.Step < 0 ? bar->minimum() : bar->maximum());
        return true;
    }
    // Reached only for a value of What that no case lists; the key then goes on to the widget.
    return false;
}

bool TfrmMain::HandleClickArea(QObject* watched, QEvent* event) {
    // Any watched object other than Image2 and Image3 is taken as the knob; eventFilter sends only
    // Image2, Image3 and Image8 here.
    const FaceControl::Part part = watched == Image2   ? FaceControl::LeftKey
                                   : watched == Image3 ? FaceControl::RightKey
                                                       : FaceControl::Knob;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Other buttons are consumed without effect, so they neither press the cap nor reach the
        // area's widget.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
        // Remembers where the press began, so a release over another area does not count as a
        // click.
        PressedArea = watched;
        Image1->SetHeld(part);
        // The face takes the focus, so the keyboard drives the instrument after a click.
        Image1->setFocus(Qt::MouseFocusReason);
        return true;
    case QEvent::MouseMove: {
        // As with a push button: dragged off, the cap comes up; back on, it goes down again.
        if (PressedArea != watched) return true;
        const bool inside = static_cast<QWidget*>(watched)->rect().contains(
            static_cast<QMouseEvent*>(event)->position().toPoint());
        Image1->SetHeld(inside ? part : FaceControl::NoPart);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        const bool inside =
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        const bool clicked = PressedArea == watched && inside;
        // The press ends here whether or not it counts, and the cap comes up before the click's
        // own handling runs.
        PressedArea = nullptr;
        Image1->SetHeld(FaceControl::NoPart);
        if (!clicked) return true;
        // Only a press and a release both on the same area click it, as with a push button.
        if (watched == Image2) Image2Click();
        if (watched == Image3) Image3Click();
        if (watched == Image8) Image8Click();
        return true;
    }
    default:
        // Every other event on the click areas gets the widget's normal handling.
        return false;
    }
}

// The wheel anywhere over the face turns the knob, one turn per notch.
bool TfrmMain::HandleWheel(QObject* watched, QEvent* event) {
    // The face's parts and the panels that hold it; a wheel anywhere else, over a scroll bar say,
    // keeps its own behaviour.
    const bool overFace = watched == Image1 || watched == Image2 || watched == Image3 ||
                          watched == Image8 || watched == Panel1 || watched == PanelContainer;
    if (!overFace) return false;
    // angleDelta().y() is in eighths of a degree, 120 for one notch of most wheels;
    // WheelRemainder, kept in the window between events, is passed along with each delta.
    const int notches =
        WheelNotches(static_cast<QWheelEvent*>(event)->angleDelta().y(), WheelRemainder);
    // A count of -2 latches EvKnobDown twice, each shown as a one-notch turn.
    for (int i = 0; i < qAbs(notches); ++i) ShowAndLatch(notches > 0 ? EvKnobUp : EvKnobDown);
    // Consumed even when no whole notch results, so a wheel over the face never does anything but
    // turn the knob.
    return true;
}

// Dispatches on the event's type first and only then on the watched object.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return HandleKey(watched, event);
    case QEvent::Wheel:
        return HandleWheel(watched, event);
    case QEvent::ToolTip:
        return ShowTipBeside(watched);
    case QEvent::Paint:
        // PaintLamp draws all of Shape1; every other widget paints as usual.
        if (watched != Shape1) return false;
        PaintLamp();
        return true;
    case QEvent::Expose:
        // Redraws the form on PanelSurface's expose, yet returns false so the surface's own expose
        // handling still runs.
        if (watched == PanelSurface) FormPaint();
        return false;
    default:
        break;
    }
    // Mouse events reach the click areas only here, after the key, wheel, tooltip and paint cases
    // above.
    if (watched == Image2 || watched == Image3 || watched == Image8)
        return HandleClickArea(watched, event);
    return false;
}
