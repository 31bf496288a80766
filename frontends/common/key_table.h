// The keyboard and the mouse wheel as the window's controls: what a key does depends on the key
// and on the kind of control that has the focus. Every front end asks here and carries out the
// result. Keys are named as the browser names them (KeyboardEvent.key: "F1", "+", "ArrowUp",
// "Enter", " ", "PageUp", ...); the window translates its own key codes to these names.
#pragma once
#include "core/frontend.h"

// The kinds of control the focus can be on, as far as keys are concerned.
enum class FocusKind { Other, Face, Button, CheckBox, ScrollBar, TextBox };

// A focused scroll bar's Page Up and Page Down move it by this much.
constexpr int SliderPageStep = 100;
// One notch of a mouse wheel: in the eighths of a degree Qt reports, and in the pixels Chromium
// and Firefox report when they scroll by pixels.
constexpr int WheelNotchEighths = 120;
constexpr int WheelNotchPixels = 100;
// Browsers that scroll by lines report this many lines for one notch.
constexpr int WheelNotchLines = 3;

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
// focused button (Space is the button's own); the arrows, Page Up/Down (SliderPageStep) and
// Home/End move a focused scroll bar, Right and Up raising it. Holding a key repeats only the
// knob turns and the scroll-bar steps. Keys with Ctrl, Alt or Meta are the window's shortcuts
// (shortcut true).
KeyAction ActionForKey(const char* key, bool shortcut, bool autoRepeat, FocusKind focus);

// Knob turns for a wheel movement of delta (perNotch to a notch): positive for "+", negative for
// "-". Fine-grained wheels add up in remainder.
int WheelNotches(int delta, int perNotch, int& remainder);
