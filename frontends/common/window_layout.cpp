/*
 * Holds the table of the window's controls and the few functions that read it: the tab order,
 * tooltips with their placeholders filled in, and captions without accelerator marks. Each row
 * gives a control's place, texts, slider range, latched event and tab place. The rows stand in the
 * order of Control, so LayoutOf can index the table directly.
 */
#include "frontends/common/window_layout.h"

#include "frontends/common/key_table.h"

namespace {

// A Parent of Control::Count means the client area itself rather than another control.
constexpr Control Client = Control::Count;
// A TabIndex of -1 keeps a control out of the tab order; TabOrder's places start at 0, so this
// value never matches one.
constexpr int8_t NoTab = -1;

// The sliders' keys, said once for all three.
constexpr const char* SliderKeys = "Right or Up raises it by one, Left or Down lowers it; Page Up "
                                   "and Page Down by {page}; Home and End to its ends";

} // namespace

// clang-format off
const ControlLayout WindowLayout[ControlCount] = {
    {Control::Face, "face", ControlKind::Face, Client, 0, 0, 241, 249, nullptr,
     "The instrument. Focused (Tab): Enter or Space presses the knob, Up or Right turns it +, "
     "Down or Left turns it -; the wheel turns it",
     "Instrument face", "", 0, 0, 0, EvNone, 4},
    {Control::LeftKeyArea, "leftKeyArea", ControlKind::ClickArea, Client, 52, 192, 33, 33, nullptr,
     "Left key: click, or F1 anywhere", "Left key", "", 0, 0, 0, EvLeftKey, NoTab},
    {Control::RightKeyArea, "rightKeyArea", ControlKind::ClickArea, Client, 154, 192, 33, 33,
     nullptr, "Right key: click, or F2 anywhere", "Right key", "", 0, 0, 0, EvRightKey, NoTab},
    {Control::KnobArea, "knobArea", ControlKind::ClickArea, Client, 100, 196, 41, 41, nullptr,
     "Knob: click or F3 to press; the wheel, + or - to turn", "Knob", "", 0, 0, 0, EvKnobPress,
     NoTab},
    {Control::AltitudeCaption, "altitudeCaption", ControlKind::Label, Client, 256, 8, 38, 13,
     "Altitude:", nullptr, nullptr, "", 0, 0, 0, EvNone, NoTab},
    {Control::AltitudeValue, "altitudeValue", ControlKind::Label, Client, 304, 8, 6, 13, "0",
     nullptr, nullptr, "", 0, 0, 0, EvNone, NoTab},
    {Control::VerticalSpeedValue, "verticalSpeedValue", ControlKind::Label, Client, 256, 32, 20,
     13, "VSI:", nullptr, nullptr, "", 0, 0, 0, EvNone, NoTab},
    {Control::AirspeedCaption, "airspeedCaption", ControlKind::Label, Client, 256, 56, 20, 13,
     "ASI:", nullptr, nullptr, "", 0, 0, 0, EvNone, NoTab},
    {Control::AirspeedValue, "airspeedValue", ControlKind::Label, Client, 304, 56, 6, 13, "0",
     nullptr, nullptr, "", 0, 0, 0, EvNone, NoTab},
    {Control::Lamp, "alarmLamp", ControlKind::Lamp, Client, 8, 248, 33, 65, nullptr,
     "Airspeed alarm: bright red while an alarm is active and not yet acknowledged (any key or "
     "knob action on the flight display acknowledges it), dark red otherwise",
     "Airspeed alarm", "", 0, 0, 0, EvNone, NoTab},
    {Control::StatusBar, "statusBar", ControlKind::StatusBar, Client, 0, 310, 503, 19, nullptr,
     nullptr, nullptr, "", 0, 0, 0, EvNone, NoTab},
    {Control::OnButton, "onButton", ControlKind::Button, Client, 56, 272, 75, 25, "&On",
     "Switch the instrument on, at its factory settings (F5, or Space or Enter here)", nullptr,
     "", 0, 0, 0, EvNone, 0},
    {Control::OffButton, "offButton", ControlKind::Button, Client, 152, 272, 75, 25, "&Off",
     "Switch the instrument off (F6, or Space or Enter here)", nullptr, "", 0, 0, 0, EvNone, 1},
    {Control::KnobUpButton, "knobUpButton", ControlKind::Button, Client, 64, 232, 33, 25, "+",
     "Turn the knob one notch + (the + key anywhere)", "Knob +", "", 0, 0, 0, EvKnobUp, 2},
    {Control::KnobDownButton, "knobDownButton", ControlKind::Button, Client, 144, 232, 33, 25, "-",
     "Turn the knob one notch - (the - key anywhere)", "Knob -", "", 0, 0, 0, EvKnobDown, 3},
    {Control::Display, "display", ControlKind::Display, Client, 40, 57, 161, 121, nullptr, nullptr,
     "Display", "", 0, 0, 0, EvNone, NoTab},
    {Control::AltitudeBar, "altitudeBar", ControlKind::Slider, Client, 352, 8, 137, 17, nullptr,
     "Altitude, {range}. {keys}", "Altitude", "ft", AltitudeMin, AltitudeMax, 0, EvNone, 5},
    {Control::CommsGroup, "commsGroup", ControlKind::Group, Client, 248, 120, 249, 185,
     " Communications: ", nullptr, "Communications", "", 0, 0, 0, EvNone, NoTab},
    {Control::CommsBox, "commsBox", ControlKind::TextBox, Control::CommsGroup, 2, 15, 245, 168,
     nullptr,
     "The serial sentences the instrument sends while SERIAL OUT is on. Right-click to copy, "
     "clear or save them; Tab moves on",
     "Communications", "", 0, 0, 0, EvNone, 6},
    {Control::VerticalSpeedBar, "verticalSpeedBar", ControlKind::Slider, Client, 352, 32, 137, 17,
     nullptr, "Vertical speed, {range}. {keys}", "Vertical speed", "ft/min", VerticalSpeedMin,
     VerticalSpeedMax, 0, EvNone, 7},
    {Control::SensorCheck, "sensorCheck", ControlKind::CheckBox, Client, 256, 88, 97, 17,
     "Altitude Sensor", "Altitude sensor working; untick it (Space) to make it fail", nullptr, "",
     0, 0, 1, EvNone, 8},
    {Control::AirspeedBar, "airspeedBar", ControlKind::Slider, Client, 352, 56, 137, 17, nullptr,
     "Airspeed sensor reading, {range}. {keys}", "Airspeed sensor reading", "",
     AirspeedReadingMin, AirspeedReadingMax, 0, EvNone, 9},
    {Control::CalibrateCheck, "calibrateCheck", ControlKind::CheckBox, Client, 376, 88, 97, 17,
     "Calibrate", "Calibrate (Space toggles it); no effect on the instrument", nullptr, "", 0, 0,
     0, EvNone, 10},
};
// clang-format on

int TabOrder(Control (&order)[ControlCount]) {
    // For each place from 0 up, every row is scanned and any row with that TabIndex is appended.
    // The result is therefore sorted by TabIndex, and rows sharing a place keep their table order.
    // As the table stands, eleven controls hold places 0 to 10: On, Off, Knob +, Knob -, the face,
    // the altitude bar, the Communications box, the vertical speed bar, the sensor check box, the
    // airspeed bar and Calibrate.
    int count = 0;
    for (int place = 0; place < ControlCount; ++place)
        for (const ControlLayout& control : WindowLayout)
            if (control.TabIndex == place) order[count++] = control.Id;
    // Controls with NoTab are not counted, so this can be less than ControlCount.
    return count;
}

namespace {

void ReplaceAll(std::string& text, const std::string& mark, const std::string& with) {
    // The search resumes after the inserted text, not at its start, so a replacement that holds
    // the mark itself is not replaced again and the loop ends.
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + with.size()))
        text.replace(at, mark.size(), with);
}

} // namespace

std::string ToolTipText(const ControlLayout& control) {
    // A control without a tooltip gets an empty string.
    if (!control.ToolTip) return {};
    std::string text = control.ToolTip;
    // {keys} must be filled first, because SliderKeys holds {page} itself, which the next line
    // then fills with SliderPageStep.
    ReplaceAll(text, "{keys}", SliderKeys);
    ReplaceAll(text, "{page}", std::to_string(SliderPageStep));
    // For a slider from 0 to 100 with unit "ft", {range} becomes "0 to 100 ft"; with unit "" it is
    // just "0 to 100". Unit must not be null, and each row of the table gives at least "".
    std::string range = std::to_string(control.Minimum) + " to " + std::to_string(control.Maximum);
    if (*control.Unit) range += std::string(" ") + control.Unit;
    ReplaceAll(text, "{range}", range);
    return text;
}

std::string PlainCaption(const char* caption) {
    std::string text;
    // A null caption gives an empty string.
    for (const char* c = caption; c && *c; ++c) {
        // An '&' steps to the character after it, which is kept, so "&On" gives "On". An '&' at
        // the very end is kept as it is.
        if (*c == '&' && c[1] != '\0') ++c; // "&&" stands for one '&'
        text += *c;
    }
    return text;
}
