#include "frontends/desktop/bezel_input.h"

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
    const bool shortcut = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return ActionForKey(KeyName(key), shortcut, autoRepeat, focus);
}

int WheelNotches(int angleDelta, int& remainder) {
    return WheelNotches(angleDelta, WheelNotchEighths, remainder);
}
