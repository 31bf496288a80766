#include "frontends/desktop/bezel_input.h"

namespace {

KeyAction Bezel(InputEvent event) {
    KeyAction action;
    action.What = KeyAction::Bezel;
    action.Event = event;
    return action;
}

KeyAction Do(KeyAction::Kind what, int step = 0) {
    KeyAction action;
    action.What = what;
    action.Step = step;
    return action;
}

constexpr int ScrollPage = 100;

} // namespace

KeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, FocusKind focus) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};

    // The function keys act the same wherever the focus is, also in the Communications box;
    // a held key presses only once.
    switch (key) {
    case Qt::Key_F1:
        return autoRepeat ? KeyAction{} : Bezel(EvLeftKey);
    case Qt::Key_F2:
        return autoRepeat ? KeyAction{} : Bezel(EvRightKey);
    case Qt::Key_F3:
        return autoRepeat ? KeyAction{} : Bezel(EvKnobPress);
    case Qt::Key_F5:
        return autoRepeat ? KeyAction{} : Do(KeyAction::PowerOn);
    case Qt::Key_F6:
        return autoRepeat ? KeyAction{} : Do(KeyAction::PowerOff);
    default:
        break;
    }
    if (focus == FocusKind::TextBox) return {}; // everything else is typing

    if (key == Qt::Key_Plus) return Bezel(EvKnobUp);
    if (key == Qt::Key_Minus) return Bezel(EvKnobDown);

    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    switch (focus) {
    case FocusKind::Face:
        if (enter || key == Qt::Key_Space) return autoRepeat ? KeyAction{} : Bezel(EvKnobPress);
        if (key == Qt::Key_Up || key == Qt::Key_Right) return Bezel(EvKnobUp);
        if (key == Qt::Key_Down || key == Qt::Key_Left) return Bezel(EvKnobDown);
        return {};
    case FocusKind::Button:
        return enter && !autoRepeat ? Do(KeyAction::Click) : KeyAction{};
    case FocusKind::ScrollBar:
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            return Do(KeyAction::ScrollBy, 1);
        case Qt::Key_Down:
        case Qt::Key_Left:
            return Do(KeyAction::ScrollBy, -1);
        case Qt::Key_PageUp:
            return Do(KeyAction::ScrollBy, ScrollPage);
        case Qt::Key_PageDown:
            return Do(KeyAction::ScrollBy, -ScrollPage);
        case Qt::Key_Home:
            return Do(KeyAction::ScrollEnd, -1);
        case Qt::Key_End:
            return Do(KeyAction::ScrollEnd, 1);
        default:
            return {};
        }
    default:
        return {};
    }
}

int WheelNotches(int angleDelta, int& remainder) {
    constexpr int Notch = 120;
    remainder += angleDelta;
    const int notches = remainder / Notch; // truncates towards zero for either direction
    remainder -= notches * Notch;
    return notches;
}
