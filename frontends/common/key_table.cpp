/*
 * Turns a browser key name and the kind of focused control into one action, by searching small
 * static tables of rows in a fixed order: the function keys first, whatever the focus, then the
 * text box, which takes every other key, then "+" and "-", then a table chosen by focus.
 * WheelNotches turns wheel deltas into whole knob turns.
 */
#include "frontends/common/key_table.h"

#include <cstring>

namespace {

// Bezel builds a latch of one event; Do builds every other kind, with Step for the scroll bar.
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

struct KeyRow {
    const char* Key;
    KeyAction Action;
};

bool Is(const char* key, const char* name) {
    return std::strcmp(key, name) == 0;
}

// A linear search by string compare: the first matching row wins, and nullptr means no row.
template <size_t N> const KeyAction* Find(const KeyRow (&rows)[N], const char* key) {
    for (const KeyRow& row : rows)
        if (Is(key, row.Key)) return &row.Action;
    return nullptr;
}

} // namespace

KeyAction ActionForKey(const char* key, bool shortcut, bool autoRepeat, FocusKind focus) {
    // A shortcut or a null key is None, so the window handles it.
    if (shortcut || !key) return {};

    // The function keys act the same wherever the focus is, also in the Communications box;
    // a held key presses only once.
    static const KeyRow anywhere[] = {
        {"F1", Bezel(EvLeftKey)},       {"F2", Bezel(EvRightKey)},       {"F3", Bezel(EvKnobPress)},
        {"F5", Do(KeyAction::PowerOn)}, {"F6", Do(KeyAction::PowerOff)},
    };
    // A held function key gives None, not its action, so it acts once.
    if (const KeyAction* action = Find(anywhere, key)) return autoRepeat ? KeyAction{} : *action;
    if (focus == FocusKind::TextBox) return {}; // everything else is typing

    if (Is(key, "+")) return Bezel(EvKnobUp);
    if (Is(key, "-")) return Bezel(EvKnobDown);

    switch (focus) {
    case FocusKind::Face: {
        static const KeyRow face[] = {
            {"Enter", Bezel(EvKnobPress)},    {" ", Bezel(EvKnobPress)},
            {"ArrowUp", Bezel(EvKnobUp)},     {"ArrowRight", Bezel(EvKnobUp)},
            {"ArrowDown", Bezel(EvKnobDown)}, {"ArrowLeft", Bezel(EvKnobDown)},
        };
        const KeyAction* action = Find(face, key);
        // A repeat drops only the knob press; the turns repeat.
        if (!action || (autoRepeat && action->Event == EvKnobPress)) return {};
        return *action;
    }
    case FocusKind::Button:
        return Is(key, "Enter") && !autoRepeat ? Do(KeyAction::Click) : KeyAction{};
    case FocusKind::ScrollBar: {
        static const KeyRow bar[] = {
            {"ArrowUp", Do(KeyAction::ScrollBy, 1)},
            {"ArrowRight", Do(KeyAction::ScrollBy, 1)},
            {"ArrowDown", Do(KeyAction::ScrollBy, -1)},
            {"ArrowLeft", Do(KeyAction::ScrollBy, -1)},
            {"PageUp", Do(KeyAction::ScrollBy, SliderPageStep)},
            {"PageDown", Do(KeyAction::ScrollBy, -SliderPageStep)},
            {"Home", Do(KeyAction::ScrollEnd, -1)},
            {"End", Do(KeyAction::ScrollEnd, 1)},
        };
        const KeyAction* action = Find(bar, key);
        return action ? *action : KeyAction{};
    }
    // Other and CheckBox get None.
    default:
        return {};
    }
}

// An example with perNotch 120: delta 200 gives remainder 200, one notch, and 80 left over; a
// further 50 gives 130, one notch, and 10 left. A perNotch of zero or less returns 0 and leaves
// remainder as it was.
int WheelNotches(int delta, int perNotch, int& remainder) {
    if (perNotch <= 0) return 0;
    remainder += delta;
    const int notches = remainder / perNotch; // truncates towards zero for either direction
    remainder -= notches * perNotch;
    return notches;
}
