// The window's controls, one row each: what a control is, where it sits in the client area
// below the menu bar, its caption, tooltip, accessible name, range, what clicking it does and its
// place in the tab order. The Qt window builds its widgets from this table, the page's style and
// constants are generated from it, and the tests of both compare what they see with it.
#pragma once
#include <cstdint>
#include <string>

#include "core/frontend.h"

// The client area below the menu bar, in window pixels.
constexpr int ClientWidth = 503;
constexpr int ClientHeight = 329;
// The face of the client area and of its controls (0xRRGGBB).
constexpr uint32_t ClientColour = 0xF0F0F0;
// The form's font, pixel heights: every control's caption, and the knob buttons' "+" and "-".
constexpr int CaptionPixels = 11;
constexpr int TurnButtonPixels = 16;
// The line a caption stands on (the labels' height, the Communications box's title) and the
// square of a check box's mark, in pixels.
constexpr int CaptionLinePixels = 13;
constexpr int CheckMarkPixels = 13;

// The instrument's clock: one tick every ClockPeriodMs, whether the instrument is on or off.
constexpr int ClockPeriodMs = 100;

enum class ControlKind : uint8_t {
    Face,      // the picture of the instrument; takes the focus, keys work the knob
    ClickArea, // over a key cap or the knob on the face: a click latches its event
    Label,     // a caption or a sensor's value
    Lamp,      // the alarm lamp, painted in the colour the instrument sets
    StatusBar, // the line along the bottom
    Button,    // a push button
    Display,   // the instrument's display, black around the frame
    Slider,    // a sensor's scroll bar
    Group,     // a framed box with a title
    TextBox,   // the Communications box
    CheckBox,  // a check box
};

enum class Control : uint8_t {
    Face,
    LeftKeyArea,
    RightKeyArea,
    KnobArea,
    AltitudeCaption,
    AltitudeValue,
    VerticalSpeedValue, // shows "VSI:" until the bar first moves, then the number only
    AirspeedCaption,
    AirspeedValue,
    Lamp,
    StatusBar,
    OnButton,
    OffButton,
    KnobUpButton,
    KnobDownButton,
    Display,
    AltitudeBar,
    CommsGroup,
    CommsBox, // inside CommsGroup
    VerticalSpeedBar,
    SensorCheck,
    AirspeedBar,
    CalibrateCheck,
    Count
};
constexpr int ControlCount = int(Control::Count);

struct ControlLayout {
    Control Id;
    const char* Name; // by role, as the code of every front end names it ("onButton")
    ControlKind Kind;
    Control Parent; // Control::Count: the client area itself
    int16_t Left, Top, Width, Height;
    const char* Caption;        // "&On": the letter after '&' is the accelerator; nullptr: none
    const char* ToolTip;        // "{min}", "{max}" and "{unit}" stand for the range
    const char* AccessibleName; // what a screen reader calls it; nullptr: its caption
    const char* Unit;           // sliders: the value's unit ("ft"); "" when it has none
    int32_t Minimum, Maximum;   // sliders
    int32_t Initial;            // sliders: the first position; check boxes: 1 when ticked
    InputEvent Latches;         // click areas and knob buttons: the bezel event a click latches
    int8_t TabIndex;            // place in the tab order from 0; -1: not in it
};

// Every control, in the order of Control.
extern const ControlLayout WindowLayout[ControlCount];

inline const ControlLayout& LayoutOf(Control id) {
    return WindowLayout[int(id)];
}

// The controls in tab order; returns how many there are.
int TabOrder(Control (&order)[ControlCount]);

// The tooltip with the range filled in.
std::string ToolTipText(const ControlLayout& control);
// The caption without its accelerator mark ("&On" is "On").
std::string PlainCaption(const char* caption);
