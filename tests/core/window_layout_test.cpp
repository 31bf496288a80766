// The layout table every front end builds its controls from: each control where a user can see
// and reach it, the tab order complete, every text filled in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontends/common/comms_pictures.h"
#include "frontends/common/key_table.h"
#include "frontends/common/window_layout.h"

TEST(WindowLayout, EveryControlLiesInsideWhatHoldsIt) {
    std::set<std::string> names;
    for (int i = 0; i < ControlCount; ++i) {
        const ControlLayout& c = WindowLayout[i];
        // Each entry's Id must equal its index, so looking up a control's layout by its Id finds
        // the right entry.
        EXPECT_EQ(int(c.Id), i) << c.Name;
        EXPECT_TRUE(names.insert(c.Name).second) << "two controls named " << c.Name;
        // A parent of Control::Count marks a control placed directly in the client area; any other
        // control is measured against its parent's width and height, so its coordinates are
        // relative to that parent.
        const bool inClient = c.Parent == Control::Count;
        const int width = inClient ? ClientWidth : LayoutOf(c.Parent).Width;
        const int height = inClient ? ClientHeight : LayoutOf(c.Parent).Height;
        EXPECT_GE(c.Left, 0) << c.Name;
        EXPECT_GE(c.Top, 0) << c.Name;
        EXPECT_LE(c.Left + c.Width, width) << c.Name;
        EXPECT_LE(c.Top + c.Height, height) << c.Name;
        EXPECT_GT(c.Width, 0) << c.Name;
        EXPECT_GT(c.Height, 0) << c.Name;
    }
}

TEST(WindowLayout, TabOrderReachesEveryControlThatTakesKeys) {
    Control order[ControlCount];
    // TabOrder fills the array and returns how many it wrote; a set of the same entries that comes
    // out smaller means some control appeared twice.
    const int count = TabOrder(order);
    std::set<Control> reached(order, order + count);
    EXPECT_EQ(reached.size(), size_t(count)) << "a control twice in the tab order";
    for (const ControlLayout& c : WindowLayout) {
        const bool takesKeys = c.Kind == ControlKind::Face || c.Kind == ControlKind::Button ||
                               c.Kind == ControlKind::Slider || c.Kind == ControlKind::TextBox ||
                               c.Kind == ControlKind::CheckBox;
        // Only the five kinds listed take keys, and the check runs both ways: each of them must be
        // in the tab order, and no other kind may be.
        EXPECT_EQ(reached.count(c.Id) == 1, takesKeys) << c.Name;
    }
}

TEST(WindowLayout, TextsAreFilledInAndRangesHoldTheirStart) {
    for (const ControlLayout& c : WindowLayout) {
        const std::string tip = ToolTipText(c);
        // A brace left in a tool tip means a placeholder that was never replaced with its value.
        EXPECT_EQ(tip.find('{'), std::string::npos) << c.Name << ": " << tip;
        if (c.Kind == ControlKind::Slider) {
            EXPECT_LT(c.Minimum, c.Maximum) << c.Name;
            EXPECT_GE(c.Initial, c.Minimum) << c.Name;
            EXPECT_LE(c.Initial, c.Maximum) << c.Name;
            // A slider's tip must state its range as "minimum to maximum", for example "0 to 100"
            // for a slider running from 0 to 100.
            EXPECT_NE(tip.find(std::to_string(c.Minimum) + " to " + std::to_string(c.Maximum)),
                      std::string::npos)
                << tip;
        }
        // Caption and AccessibleName are tested as pointers, so either one being set is enough;
        // status bars and labels are exempt.
        const bool named = c.Caption || c.AccessibleName;
        const bool decorative = c.Kind == ControlKind::StatusBar || c.Kind == ControlKind::Label;
        EXPECT_TRUE(named || decorative) << c.Name << " has no name a screen reader could say";
    }
    // A single ampersand marks a mnemonic and is dropped, while a doubled one stands for a literal
    // ampersand.
    EXPECT_EQ(PlainCaption("&On"), "On");
    EXPECT_EQ(PlainCaption("Fish && Chips"), "Fish & Chips");
}

TEST(KeyTable, KeysByFocus) {
    struct Case {
        const char* Key;
        bool Shortcut, Repeat;
        FocusKind Focus;
        KeyAction::Kind What;
        InputEvent Event;
        int Step;
    };
    // Auto-repeat is accepted for knob turns ("+", ArrowLeft) but turned into no action for F1 and
    // Enter, and a Shortcut press of F1 is dropped too; focus decides the rest, so "-" in a text
    // box and space on a button stay with the control.
    const Case cases[] = {
        {"F1", false, false, FocusKind::TextBox, KeyAction::Bezel, EvLeftKey, 0},
        {"F1", false, true, FocusKind::Face, KeyAction::None, EvNone, 0},
        {"F1", true, false, FocusKind::Face, KeyAction::None, EvNone, 0},
        {"F5", false, false, FocusKind::Other, KeyAction::PowerOn, EvNone, 0},
        {"F6", false, false, FocusKind::ScrollBar, KeyAction::PowerOff, EvNone, 0},
        {"+", false, true, FocusKind::Button, KeyAction::Bezel, EvKnobUp, 0},
        {"-", false, false, FocusKind::TextBox, KeyAction::None, EvNone, 0},
        {" ", false, false, FocusKind::Face, KeyAction::Bezel, EvKnobPress, 0},
        {"Enter", false, true, FocusKind::Face, KeyAction::None, EvNone, 0},
        {"ArrowLeft", false, true, FocusKind::Face, KeyAction::Bezel, EvKnobDown, 0},
        {"Enter", false, false, FocusKind::Button, KeyAction::Click, EvNone, 0},
        {" ", false, false, FocusKind::Button, KeyAction::None, EvNone, 0},
        {"PageDown", false, false, FocusKind::ScrollBar, KeyAction::ScrollBy, EvNone,
         -SliderPageStep},
        {"End", false, false, FocusKind::ScrollBar, KeyAction::ScrollEnd, EvNone, 1},
        {"ArrowUp", false, false, FocusKind::CheckBox, KeyAction::None, EvNone, 0},
        {"x", false, false, FocusKind::Face, KeyAction::None, EvNone, 0},
    };
    for (const Case& c : cases) {
        const KeyAction a = ActionForKey(c.Key, c.Shortcut, c.Repeat, c.Focus);
        EXPECT_EQ(a.What, c.What) << "'" << c.Key << "'";
        EXPECT_EQ(a.Event, c.Event) << "'" << c.Key << "'";
        EXPECT_EQ(a.Step, c.Step) << "'" << c.Key << "'";
    }
}

TEST(CommsPictures, ControlCharactersShowAsPicturesAndComeBack) {
    // Bytes 0x02 and 0x03 become their Unicode control pictures, DEL becomes U+2421, the byte 0xE9
    // reads as Latin-1 é, and the closing return is dropped from the shown text.
    const std::string sentence = "\x02#AL +00000T+25D1\x03\x7f\xe9\r";
    const std::string shown = CommsPictureText(sentence.c_str());
    EXPECT_EQ(shown, "\u2402#AL +00000T+25D1\u2403\u2421\u00e9");
    // Reversing the pictures gives back the original bytes, é included as the single byte 0xE9,
    // but without the closing return.
    EXPECT_EQ(CommsSentBytes(shown), sentence.substr(0, sentence.size() - 1));
    EXPECT_EQ(CommsSentBytes("typed \u20ac"), "typed \u20ac"); // beyond Latin-1 stays UTF-8
}
