/*
 * Turns the window's keys, mouse presses on the face's click areas and the mouse wheel into bezel
 * events and power actions. BezelInput installs itself as an event filter on the whole
 * application, so it sees events before the widgets do. eventFilter sends key presses to HandleKey
 * and wheel turns to HandleWheel, and it sends other events on the three click areas to
 * HandleClickArea. Each handler shows the input on the face (a flash, a held cap or a knob step)
 * and passes it on through the given Actions: Latch, SwitchOn or SwitchOff. The shared
 * ActionForKey decides what a key does, from the key's name and the kind of widget that has the
 * focus.
 */
#include "frontends/desktop/bezel_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <utility>

// Gives each key the name that the shared ActionForKey takes. Return and Enter share one name,
// Space is " ", and any other key gives nullptr.
const char* KeyName(int key) {
    switch (key) {
    case Qt::Key_F1:
        return "F1";
    case Qt::Key_F2:
        return "F2";
    case Qt::Key_F3:
        return "F3";
    case Qt::Key_F5:
        return "F5";
    case Qt::Key_F6:
        return "F6";
    case Qt::Key_Plus:
        return "+";
    case Qt::Key_Minus:
        return "-";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "Enter";
    case Qt::Key_Space:
        return " ";
    case Qt::Key_Up:
        return "ArrowUp";
    case Qt::Key_Down:
        return "ArrowDown";
    case Qt::Key_Left:
        return "ArrowLeft";
    case Qt::Key_Right:
        return "ArrowRight";
    case Qt::Key_PageUp:
        return "PageUp";
    case Qt::Key_PageDown:
        return "PageDown";
    case Qt::Key_Home:
        return "Home";
    case Qt::Key_End:
        return "End";
    default:
        return nullptr;
    }
}

KeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, FocusKind focus) {
    // Control, Alt or Meta make the key a shortcut; Shift alone does not.
    const bool shortcut = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return ActionForKey(KeyName(key), shortcut, autoRepeat, focus);
}

// remainder carries over to the next event the part of a wheel turn that does not make a whole
// notch, so small steps add up.
int WheelNotches(int angleDelta, int& remainder) {
    return WheelNotches(angleDelta, WheelNotchEighths, remainder);
}

namespace {

// Only the three presses have a part on the face to flash; knob turns and all other events give
// NoPart. PartEvent maps the other way.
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

InputEvent PartEvent(FaceControl::Part part) {
    switch (part) {
    case FaceControl::LeftKey:
        return EvLeftKey;
    case FaceControl::RightKey:
        return EvRightKey;
    case FaceControl::Knob:
        return EvKnobPress;
    default:
        return EvNone;
    }
}

} // namespace

BezelInput::BezelInput(const Controls& controls, Actions actions)
    : Parts(controls), Do(std::move(actions)) {
    // The filter is app-wide, so keys reach it whichever widget has the focus. The destructor must
    // remove it, or the application would go on calling a destroyed filter.
    qApp->installEventFilter(this);
}

BezelInput::~BezelInput() {
    qApp->removeEventFilter(this);
}

void BezelInput::ShowAndLatch(InputEvent event) {
    // A knob turn shows as a step of the knob and a press as a flash of its part; in either case
    // the event is latched only after it is shown.
    if (event == EvKnobUp || event == EvKnobDown)
        Parts.Face->TurnKnob(event == EvKnobUp ? 1 : -1);
    else
        Parts.Face->Flash(PartFor(event));
    Do.Latch(event);
}

bool BezelInput::HandleKey(QObject* watched, QEvent* event) {
    // Takes only keys aimed at the display surface or at a widget of this window; keys for any
    // other window pass on.
    if (watched != Parts.DisplaySurface) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != Parts.Window) return false;
    }
    QWidget* focus = QApplication::focusWidget();
    FocusKind kind = FocusKind::Other;
    // The kind of the focused widget lets ActionForKey give the same key a different action
    // depending on where the focus is.
    if (focus == Parts.Face)
        kind = FocusKind::Face;
    else if (focus == Parts.CommsBox)
        kind = FocusKind::TextBox;
    else if (qobject_cast<QPushButton*>(focus))
        kind = FocusKind::Button;
    else if (qobject_cast<QCheckBox*>(focus))
        kind = FocusKind::CheckBox;
    else if (qobject_cast<QScrollBar*>(focus))
        kind = FocusKind::ScrollBar;

    auto* key = static_cast<QKeyEvent*>(event);
    const KeyAction action = ActionForKey(key->key(), key->modifiers(), key->isAutoRepeat(), kind);
    auto* bar = qobject_cast<QScrollBar*>(focus);
    // Returning true consumes the key, so the focused widget never sees it; None lets the key
    // through.
    switch (action.What) {
    case KeyAction::None:
        return false;
    case KeyAction::Bezel:
        ShowAndLatch(action.Event);
        return true;
    case KeyAction::PowerOn:
        Do.SwitchOn();
        return true;
    case KeyAction::PowerOff:
        Do.SwitchOff();
        return true;
    case KeyAction::Click:
        static_cast<QPushButton*>(focus)->click();
        return true;
    case KeyAction::ScrollBy:
        bar->setValue(bar->value() + action.Step);
        return true;
    case KeyAction::ScrollEnd:
        // A negative step goes to the bar's minimum (Home), any other to its maximum (End).
        bar->setValue(action.Step < 0 ? bar->minimum() : bar->maximum());
        return true;
    }
    return false;
}

bool BezelInput::IsClickArea(QObject* watched) const {
    return watched == Parts.LeftKeyArea || watched == Parts.RightKeyArea ||
           watched == Parts.KnobArea;
}

bool BezelInput::HandleClickArea(QObject* watched, QEvent* event) {
    // Only the three click areas reach this point, so anything that is neither key area is the
    // knob.
    const FaceControl::Part part = watched == Parts.LeftKeyArea    ? FaceControl::LeftKey
                                   : watched == Parts.RightKeyArea ? FaceControl::RightKey
                                                                   : FaceControl::Knob;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Other mouse buttons are swallowed, so the area does nothing with them. A double click
        // counts as a press, so a quick second click is not lost.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
        PressedArea = watched;
        Parts.Face->SetHeld(part);
        // The face takes the focus, so the keys then work the knob.
        Parts.Face->setFocus(Qt::MouseFocusReason);
        return true;
    case QEvent::MouseMove: {
        // As with a push button: dragged off, the cap comes up; back on, it goes down again.
        if (PressedArea != watched) return true;
        const bool inside = static_cast<QWidget*>(watched)->rect().contains(
            static_cast<QMouseEvent*>(event)->position().toPoint());
        Parts.Face->SetHeld(inside ? part : FaceControl::NoPart);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        const bool inside =
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        // The event latches only when the press began on this same area and the release lands
        // inside it, so dragging off and letting go cancels the click.
        const bool clicked = PressedArea == watched && inside;
        PressedArea = nullptr;
        Parts.Face->SetHeld(FaceControl::NoPart);
        // The cap showed the press while it was held: the click only latches.
        if (clicked) Do.Latch(PartEvent(part));
        return true;
    }
    default:
        // Paint and all other events go on to the area.
        return false;
    }
}

// The wheel anywhere over the face turns the knob, one turn per notch.
bool BezelInput::HandleWheel(QObject* watched, QEvent* event) {
    const bool overFace = watched == Parts.Face || IsClickArea(watched) ||
                          watched == Parts.DisplayPanel || watched == Parts.DisplayHolder;
    if (!overFace) return false;
    // Each whole notch latches one knob turn, up for a positive delta; a partial turn latches
    // nothing yet and waits in WheelRemainder.
    const int notches =
        WheelNotches(static_cast<QWheelEvent*>(event)->angleDelta().y(), WheelRemainder);
    for (int i = 0; i < qAbs(notches); ++i) ShowAndLatch(notches > 0 ? EvKnobUp : EvKnobDown);
    return true;
}

bool BezelInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return HandleKey(watched, event);
    case QEvent::Wheel:
        return HandleWheel(watched, event);
    default:
        // Other events matter only on the click areas; on any other object they pass on untouched.
        return IsClickArea(watched) && HandleClickArea(watched, event);
    }
}
