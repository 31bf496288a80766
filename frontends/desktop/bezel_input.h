// The keyboard and the mouse wheel as the window's controls: what a key does depends on the
// key and on the kind of control that has the focus. The window carries out the result.
#pragma once
#include <Qt>

#include "core/frontend.h"

// The kinds of control the focus can be on, as far as keys are concerned.
enum class FocusKind { Other, Face, Button, CheckBox, ScrollBar, TextBox };

struct KeyAction {
    enum Kind {
        None,      // not ours: the focused control or the window handles the key as usual
        Bezel,     // latch Event
        PowerOn,   // "On"
        PowerOff,  // "Off"
        Click,     // click the focused button
        ScrollBy,  // move the focused scroll bar by Step
        ScrollEnd, // move the focused scroll bar to its lower end (Step < 0) or upper end
    };
    Kind What = None;
    InputEvent Event = EvNone;
    int Step = 0;
};

// F1, F2, F3 (left key, right key, knob press), F5 and F6 (On, Off) work wherever the focus is;
// "+" and "-" (also on the keypad) turn the knob except while typing in the Communications
// box. On the face, Enter and Space press the knob and the arrows turn it; Enter clicks a
// focused button (Space is the button's own); the arrows, Page Up/Down (100) and Home/End move
// a focused scroll bar, Right and Up raising it. Holding a key repeats only the knob turns and
// the scroll-bar steps. Keys with Ctrl, Alt or Meta are the window's shortcuts.
KeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, FocusKind focus);

// Knob turns for a wheel movement of angleDelta eighths of a degree: one per 120 (one notch),
// positive for "+", negative for "-". Fine-grained wheels add up in remainder.
int WheelNotches(int angleDelta, int& remainder);
