// Writes what the browser page takes from the shared tables, so that the page states none of it
// itself: the controls as HTML, their boxes and fonts as CSS, and every shared fact as JSON
// (the window's layout, the event codes, the display size, the lamp colours, the clock period,
// the Communications box's length, the wheel notch, the keys' enums, the menus and the script
// steps the page's player takes). The web build runs it
// (compiled by em++, run by node) and inlines its output into the page; the page's tests read the
// JSON, and the check that the page states no shared fact itself reads the numbers.
//   kdr7-page-facts html | css | json
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/frontend.h"
#include "frontends/common/comms_history.h"
#include "frontends/common/key_table.h"
#include "frontends/common/menu_table.h"
#include "frontends/common/script.h"
#include "frontends/common/window_layout.h"

namespace {

const char* const KindNames[] = {"Face",    "ClickArea", "Label", "Lamp",    "StatusBar", "Button",
                                 "Display", "Slider",    "Group", "TextBox", "CheckBox"};

std::string Px(int pixels) {
    return std::to_string(pixels) + "px";
}

std::string CssColour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xFFFFFF));
    return text;
}

std::string HtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Accelerator(const char* caption) {
    for (const char* c = caption; c && *c; ++c)
        if (*c == '&' && c[1] != '\0' && c[1] != '&') return std::string(1, c[1]);
    return "";
}

std::string NameOf(const ControlLayout& control) {
    return control.AccessibleName ? control.AccessibleName : PlainCaption(control.Caption);
}

// The attributes every control with a tooltip and a name shares.
std::string TitleAttribute(const ControlLayout& control) {
    const std::string tip = ToolTipText(control);
    return tip.empty() ? "" : " title=\"" + HtmlText(tip) + "\"";
}

std::string LabelAttribute(const ControlLayout& control) {
    return " aria-label=\"" + HtmlText(NameOf(control)) + "\"";
}

void WriteControlHtml(const ControlLayout& control, const std::string& indent);

// A slider's value as a screen reader says it: with its unit, where it has one.
std::string ValueTextAttribute(const ControlLayout& control, int value) {
    if (!*control.Unit) return "";
    return " aria-valuetext=\"" + std::to_string(value) + " " + HtmlText(control.Unit) + "\"";
}

// Where a control stands in the tab order: its own place, a group's first member's, and for a
// control out of it the place of the last one before it in the window, so that it is read
// beside what it belongs to.
int TabPlace(const ControlLayout& control) {
    int place = control.TabIndex;
    for (const ControlLayout& child : WindowLayout)
        if (child.Parent == control.Id && child.TabIndex >= 0 &&
            (place < 0 || child.TabIndex < place))
            place = child.TabIndex;
    return place;
}

// The controls in document order, which is the tab order: the tabbed ones by their place, each
// untabbed one after the tabbed control that comes before it in the window. Their stacking stays
// the window's (the generated z-index).
void WriteChildrenHtml(Control parent, const std::string& indent) {
    const ControlLayout* order[ControlCount];
    int sortKey[ControlCount];
    int count = 0, before = -1;
    for (const ControlLayout& child : WindowLayout) {
        if (child.Parent != parent) continue;
        const int place = TabPlace(child);
        if (place >= 0) before = place;
        // Tabbed controls first at their place, then those that follow them.
        sortKey[count] = place >= 0 ? 2 * place : 2 * before + 1;
        order[count++] = &child;
    }
    for (int i = 1; i < count; ++i) // stable insertion sort: equal keys keep the window's order
        for (int j = i; j > 0 && sortKey[j - 1] > sortKey[j]; --j) {
            std::swap(sortKey[j - 1], sortKey[j]);
            std::swap(order[j - 1], order[j]);
        }
    for (int i = 0; i < count; ++i) WriteControlHtml(*order[i], indent);
}

void WriteControlHtml(const ControlLayout& c, const std::string& indent) {
    const std::string id = std::string("id=\"") + c.Name + "\"";
    const char* line = indent.c_str();
    switch (c.Kind) {
    case ControlKind::Face:
        // The face picture goes in where the page's builder finds @FACE@.
        std::printf("%s<div %s class=\"face\" tabindex=\"0\" role=\"application\"%s%s>\n@FACE@\n"
                    "%s</div>\n",
                    line, id.c_str(), LabelAttribute(c).c_str(), TitleAttribute(c).c_str(), line);
        break;
    case ControlKind::ClickArea:
        // A button for whoever cannot see the face; out of the tab order, as in the window, since
        // the face and the function keys do what it does from the keyboard.
        std::printf("%s<button %s type=\"button\" class=\"area\" tabindex=\"-1\"%s%s></button>\n",
                    line, id.c_str(), LabelAttribute(c).c_str(), TitleAttribute(c).c_str());
        break;
    case ControlKind::Label:
        std::printf("%s<span %s class=\"label\">%s</span>\n", line, id.c_str(),
                    HtmlText(c.Caption).c_str());
        break;
    case ControlKind::Lamp:
        // Its colour also said in words, read out as it changes.
        std::printf("%s<div %s class=\"lamp\"%s><div class=\"disc\"></div>"
                    "<span class=\"spoken\" role=\"status\"></span></div>\n",
                    line, id.c_str(), TitleAttribute(c).c_str());
        break;
    case ControlKind::StatusBar:
        std::printf("%s<div %s class=\"status\"></div>\n", line, id.c_str());
        break;
    case ControlKind::Button: {
        const bool turn = c.Latches != EvNone;
        std::printf("%s<button %s type=\"button\"%s%s%s>%s</button>\n", line, id.c_str(),
                    turn ? " class=\"turn\"" : "",
                    c.AccessibleName ? LabelAttribute(c).c_str() : "", TitleAttribute(c).c_str(),
                    HtmlText(PlainCaption(c.Caption)).c_str());
        break;
    }
    case ControlKind::Display:
        // The display's text alternative: the texts it shows, read out politely as they change.
        std::printf("%s<div %s class=\"panel\"><canvas id=\"%sCanvas\" width=\"%d\" "
                    "height=\"%d\" role=\"img\"%s aria-describedby=\"%sText\"></canvas>\n"
                    "%s  <div id=\"%sText\" class=\"spoken\" aria-live=\"polite\"></div>\n"
                    "%s  <div id=\"fault\" class=\"fault\" hidden></div></div>\n",
                    line, id.c_str(), c.Name, DisplayWidth, DisplayHeight,
                    LabelAttribute(c).c_str(), c.Name, line, c.Name, line);
        break;
    case ControlKind::Slider:
        std::printf(
            "%s<input %s type=\"range\" min=\"%d\" max=\"%d\" step=\"1\" value=\"%d\"%s%s%s>\n",
            line, id.c_str(), int(c.Minimum), int(c.Maximum), int(c.Initial),
            ValueTextAttribute(c, c.Initial).c_str(), LabelAttribute(c).c_str(),
            TitleAttribute(c).c_str());
        break;
    case ControlKind::Group:
        std::printf("%s<div %s class=\"group\" role=\"group\" aria-labelledby=\"%sTitle\">\n"
                    "%s  <span id=\"%sTitle\" class=\"title\">%s</span>\n",
                    line, id.c_str(), c.Name, line, c.Name, HtmlText(c.Caption).c_str());
        WriteChildrenHtml(c.Id, indent + "  ");
        std::printf("%s</div>\n", line);
        break;
    case ControlKind::TextBox:
        std::printf("%s<div %s class=\"textbox\" role=\"textbox\" aria-multiline=\"true\" "
                    "contenteditable=\"plaintext-only\" spellcheck=\"false\"%s%s></div>\n",
                    line, id.c_str(), LabelAttribute(c).c_str(), TitleAttribute(c).c_str());
        break;
    case ControlKind::CheckBox:
        std::printf("%s<label %s class=\"check\"%s><input type=\"checkbox\"%s>%s</label>\n", line,
                    id.c_str(), TitleAttribute(c).c_str(), c.Initial ? " checked" : "",
                    HtmlText(PlainCaption(c.Caption)).c_str());
        break;
    }
}

void WriteHtml() {
    WriteChildrenHtml(Control::Count, "  ");
}

void Rule(const std::string& selector, const std::string& declarations) {
    std::printf("%s { %s }\n", selector.c_str(), declarations.c_str());
}

std::string Box(const ControlLayout& c) {
    return "left: " + Px(c.Left) + "; top: " + Px(c.Top) + "; width: " + Px(c.Width) +
           "; height: " + Px(c.Height) + ";";
}

// On a touch screen every control a finger works measures at least this much each way (WCAG's
// target size): buttons and check boxes reach it beyond their drawn box, sliders are this tall.
constexpr int TouchTargetPixels = 44;

// How far each control moves down from its place in the window: nowhere with a mouse; on a touch
// screen, as far as needed for its touch target to clear those above it in its column.
struct Placement {
    double Down[ControlCount] = {};
};

bool InLeftColumn(const ControlLayout& c) {
    const ControlLayout& face = LayoutOf(Control::Face);
    return c.Left < face.Left + face.Width;
}

bool WorkedByHand(const ControlLayout& c) {
    switch (c.Kind) {
    case ControlKind::ClickArea:
    case ControlKind::Button:
    case ControlKind::Slider:
    case ControlKind::CheckBox:
    case ControlKind::Group:
        return true;
    default:
        return false;
    }
}

// The face's key caps and knob stay on its picture.
bool Pinned(const ControlLayout& c) {
    return c.Kind == ControlKind::Face || c.Kind == ControlKind::ClickArea ||
           c.Kind == ControlKind::Display;
}

struct Span {
    double Left, Top, Right, Bottom;
};

Span TouchSpan(const ControlLayout& c, double down) {
    const double grow = TouchTargetPixels;
    const double w = c.Kind == ControlKind::Group ? c.Width : std::max<double>(c.Width, grow);
    const double h = c.Kind == ControlKind::Group ? c.Height : std::max<double>(c.Height, grow);
    const double x = c.Left + c.Width / 2.0, y = c.Top + down + c.Height / 2.0;
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

Placement TouchPlacement() {
    Placement p;
    const ControlLayout* order[ControlCount];
    int count = 0;
    for (const ControlLayout& c : WindowLayout)
        if (c.Parent == Control::Count && WorkedByHand(c)) order[count++] = &c;
    std::stable_sort(order, order + count, [](const ControlLayout* a, const ControlLayout* b) {
        return a->Top < b->Top;
    });
    for (int i = 0; i < count; ++i) {
        const ControlLayout& c = *order[i];
        if (Pinned(c)) continue;
        // c and everything below it in its column move down, rows kept together.
        const auto moveDown = [&](double by) {
            for (const ControlLayout& e : WindowLayout)
                if (e.Parent == Control::Count && !Pinned(e) && e.Kind != ControlKind::StatusBar &&
                    InLeftColumn(e) == InLeftColumn(c) && e.Top >= c.Top)
                    p.Down[int(e.Id)] += std::ceil(by);
        };
        if (TouchSpan(c, p.Down[int(c.Id)]).Top < 0) moveDown(-TouchSpan(c, p.Down[int(c.Id)]).Top);
        for (bool moved = true; moved;) {
            moved = false;
            for (int j = 0; j < i; ++j) {
                const ControlLayout& above = *order[j];
                if (InLeftColumn(above) != InLeftColumn(c)) continue;
                const Span a = TouchSpan(above, p.Down[int(above.Id)]);
                const Span b = TouchSpan(c, p.Down[int(c.Id)]);
                if (a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top) continue;
                moveDown(a.Bottom - b.Top);
                moved = true;
            }
        }
    }
    return p;
}

// The layouts' sizes: the window's, and the narrow one for a viewport narrower than it, where
// the controls right of the face's column (the sensors, the check boxes, the Communications box)
// go below it, as far from its left edge and from the controls above as the window keeps them
// from the face, and the status bar runs along the new bottom.
struct Layouts {
    int Height;      // the window's width stays; its height grows with what moved down
    int ColumnRight; // in the narrow layout, controls from here on move
    int ShiftX, ShiftY;
    int NarrowWidth, NarrowHeight;
};

Layouts SizesOf(const Placement& p) {
    const ControlLayout& face = LayoutOf(Control::Face);
    Layouts n{};
    n.ColumnRight = face.Left + face.Width;
    double columnBottom = 0, bottom = 0, windowBottom = 0, movedBottom = 0;
    int left = ClientWidth, top = ClientHeight, right = 0;
    for (const ControlLayout& c : WindowLayout) {
        if (c.Parent != Control::Count || c.Kind == ControlKind::StatusBar) continue;
        const double end = c.Top + p.Down[int(c.Id)] + c.Height;
        windowBottom = std::max<double>(windowBottom, c.Top + c.Height);
        movedBottom = std::max(movedBottom, end);
        if (InLeftColumn(c)) {
            columnBottom = std::max(columnBottom, end);
        } else {
            left = std::min<int>(left, c.Left);
            top = std::min<int>(top, c.Top);
            right = std::max(right, c.Left + c.Width);
            bottom = std::max(bottom, end);
        }
    }
    const int margin = ClientHeight - int(windowBottom); // below the lowest control
    n.Height = int(std::ceil(movedBottom)) + margin;
    const int gap = left - n.ColumnRight;
    n.ShiftX = gap - left;
    n.ShiftY = int(std::ceil(columnBottom));
    n.NarrowWidth = std::max(n.ColumnRight, right + n.ShiftX + (ClientWidth - right));
    n.NarrowHeight = int(std::ceil(bottom)) + n.ShiftY + margin;
    return n;
}

std::string PxD(double pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%gpx", pixels);
    return text;
}

// A control's top: a touch screen's slider is TouchTargetPixels tall about the same middle.
double TopOf(const ControlLayout& c, const Placement& p, bool touch) {
    const double top = c.Top + p.Down[int(c.Id)];
    return touch && c.Kind == ControlKind::Slider ? top - (TouchTargetPixels - c.Height) / 2.0
                                                  : top;
}

// The places that differ from the window's, for one kind of screen (touch or not).
void WriteLayoutCss(const Placement& p, bool touch) {
    const Layouts n = SizesOf(p);
    const ControlLayout& status = LayoutOf(Control::StatusBar);
    if (touch) {
        Rule(".client", "height: " + Px(n.Height) + ";");
        Rule("#" + std::string(status.Name), "top: " + Px(n.Height - status.Height) + ";");
        for (const ControlLayout& c : WindowLayout) {
            if (c.Parent != Control::Count || Pinned(c) || c.Kind == ControlKind::StatusBar)
                continue;
            std::string rule = "top: " + PxD(TopOf(c, p, touch)) + ";";
            if (c.Kind == ControlKind::Slider) rule += " height: " + Px(TouchTargetPixels) + ";";
            Rule(std::string("#") + c.Name, rule);
        }
        // Buttons and check boxes take a finger beyond their drawn box.
        Rule("button::before, .check::before",
             "content: \"\"; position: absolute; inset: min(0px, calc((100% - " +
                 Px(TouchTargetPixels) + ") / 2));");
    }
    Rule(".client.narrow", "width: " + Px(n.NarrowWidth) + "; height: " + Px(n.NarrowHeight) + ";");
    for (const ControlLayout& c : WindowLayout) {
        if (c.Parent != Control::Count) continue;
        const std::string id = std::string(".client.narrow #") + c.Name;
        if (c.Kind == ControlKind::StatusBar)
            Rule(id,
                 "top: " + Px(n.NarrowHeight - c.Height) + "; width: " + Px(n.NarrowWidth) + ";");
        else if (c.Left >= n.ColumnRight)
            Rule(id, "left: " + Px(c.Left + n.ShiftX) +
                         "; top: " + PxD(TopOf(c, p, touch) + n.ShiftY) + ";");
    }
}

void WriteCss() {
    std::printf("/* Generated by kdr7-page-facts from the window's layout table. */\n");
    Rule(".client", "width: " + Px(ClientWidth) + "; height: " + Px(ClientHeight) +
                        "; background: " + CssColour(ClientColour) +
                        "; font-size: " + Px(CaptionPixels) + ";");
    Rule(".fault, .group .textbox", "font-size: " + Px(CaptionPixels) + ";");
    Rule("button.turn", "font-size: " + Px(TurnButtonPixels) + ";");
    Rule(".group .title",
         "height: " + Px(CaptionLinePixels) + "; line-height: " + Px(CaptionLinePixels) + ";");
    Rule(".check input",
         "width: " + Px(CheckMarkPixels) + "; height: " + Px(CheckMarkPixels) + ";");
    Rule(".lamp .disc", "background: " + CssColour(LampMaroon) + ";");
    for (const ControlLayout& c : WindowLayout) {
        const std::string id = std::string("#") + c.Name;
        switch (c.Kind) {
        case ControlKind::Label:
            // As wide as its text, at least as wide as the window's.
            Rule(id, "left: " + Px(c.Left) + "; top: " + Px(c.Top) + "; min-width: " + Px(c.Width) +
                         "; height: " + Px(c.Height) + "; line-height: " + Px(c.Height) + ";");
            break;
        case ControlKind::Face:
            Rule(id, Box(c));
            Rule(id + " svg", "width: " + Px(c.Width) + "; height: " + Px(c.Height) + ";");
            break;
        case ControlKind::Lamp:
            // A circle as wide as the box, centred in it.
            Rule(id, Box(c));
            Rule(id + " .disc", "width: " + Px(c.Width) + "; height: " + Px(c.Width) + ";");
            break;
        case ControlKind::Display:
            Rule(id, Box(c));
            Rule(id + " canvas",
                 "width: " + Px(DisplayWidth) + "; height: " + Px(DisplayHeight) + ";");
            break;
        default:
            Rule(id, Box(c));
        }
    }
    WriteLayoutCss(Placement(), false);
    std::printf("@media (pointer: coarse) {\n");
    WriteLayoutCss(TouchPlacement(), true);
    std::printf("}\n");
    // The window's stacking: later controls lie above earlier ones, whatever the document order.
    for (int i = 0; i < ControlCount; ++i)
        if (WindowLayout[i].Parent == Control::Count)
            Rule(std::string("#") + WindowLayout[i].Name, "z-index: " + std::to_string(i) + ";");
}

// The menus with their items, the file names and scales they offer, and the script steps the
// page's player is handed (ScriptOp).
void WriteMenusJson() {
    std::printf("  \"Menus\": [\n");
    for (const MenuHeading& menu : MenuHeadings) {
        std::printf("    {\"name\": \"%s\", \"onBar\": %s, \"caption\": %s, \"accelerator\": %s, "
                    "\"items\": [\n",
                    menu.Name, menu.Caption ? "true" : "false",
                    JsonText(PlainCaption(menu.Caption)).c_str(),
                    JsonText(Accelerator(menu.Caption)).c_str());
        bool first = true;
        for (const MenuItem& item : MenuItems) {
            if (item.In != menu.Id) continue;
            std::printf("%s      {\"name\": \"%s\", \"caption\": %s, \"accelerator\": %s, "
                        "\"separatorBefore\": %s}",
                        first ? "" : ",\n", item.Name, JsonText(PlainCaption(item.Caption)).c_str(),
                        JsonText(Accelerator(item.Caption)).c_str(),
                        item.SeparatorBefore ? "true" : "false");
            first = false;
        }
        std::printf("]}%s\n", menu.Id == Menu::Comms ? "" : ",");
    }
    std::printf("  ],\n");
    std::printf("  \"DisplaySaveMaxScale\": %d, \"DisplaySaveFirstScale\": %d,\n",
                DisplaySaveMaxScale, DisplaySaveFirstScale);
    std::printf("  \"FileNames\": {\"recording\": %s, \"display\": %s, \"comms\": %s, "
                "\"demoFlight\": %s, \"state\": %s},\n",
                JsonText(RecordingFileName).c_str(), JsonText(DisplayFileName).c_str(),
                JsonText(CommsFileName).c_str(), JsonText(DemoFlightName).c_str(),
                JsonText(StateFileName).c_str());
    std::printf("  \"ScriptOps\": {\"Nothing\": %d, \"On\": %d, \"Off\": %d, \"Latch\": %d, "
                "\"Asi\": %d, \"Alt\": %d, \"Vsi\": %d, \"Sensor\": %d, \"Frames\": %d, "
                "\"Clock\": %d, \"Expect\": %d, \"Fresh\": %d, \"State\": %d},\n",
                int(ScriptOp::Nothing), int(ScriptOp::On), int(ScriptOp::Off), int(ScriptOp::Latch),
                int(ScriptOp::Asi), int(ScriptOp::Alt), int(ScriptOp::Vsi), int(ScriptOp::Sensor),
                int(ScriptOp::Frames), int(ScriptOp::Clock), int(ScriptOp::Expect),
                int(ScriptOp::Fresh), int(ScriptOp::State));
}

void WriteJson() {
    std::printf("{\n");
    std::printf("  \"ClientWidth\": %d, \"ClientHeight\": %d, \"ClientColour\": \"%s\",\n",
                ClientWidth, ClientHeight, CssColour(ClientColour).c_str());
    // The layouts' sizes with a mouse and on a touch screen.
    for (const bool touch : {false, true}) {
        const Layouts n = SizesOf(touch ? TouchPlacement() : Placement());
        std::printf("  \"%s\": {\"width\": %d, \"height\": %d, \"narrowWidth\": %d, "
                    "\"narrowHeight\": %d},\n",
                    touch ? "TouchLayout" : "Layout", ClientWidth, n.Height, n.NarrowWidth,
                    n.NarrowHeight);
    }
    std::printf("  \"TouchTargetPixels\": %d,\n", TouchTargetPixels);
    std::printf("  \"CaptionPixels\": %d, \"TurnButtonPixels\": %d, \"CaptionLinePixels\": %d, "
                "\"CheckMarkPixels\": %d,\n",
                CaptionPixels, TurnButtonPixels, CaptionLinePixels, CheckMarkPixels);
    std::printf("  \"DisplayWidth\": %d, \"DisplayHeight\": %d,\n", DisplayWidth, DisplayHeight);
    std::printf("  \"LampRed\": %u, \"LampMaroon\": %u,\n", unsigned(LampRed),
                unsigned(LampMaroon));
    std::printf("  \"LampColours\": {\"%u\": \"%s\", \"%u\": \"%s\"},\n", unsigned(LampRed),
                CssColour(LampRed).c_str(), unsigned(LampMaroon), CssColour(LampMaroon).c_str());
    std::printf("  \"ClockPeriodMs\": %d, \"CommsHistoryLines\": %d,\n", ClockPeriodMs,
                int(CommsHistoryLines));
    std::printf("  \"WheelNotchPixels\": %d, \"WheelNotchLines\": %d, \"SliderPageStep\": %d,\n",
                WheelNotchPixels, WheelNotchLines, SliderPageStep);
    std::printf("  \"KnobNotchDegrees\": %d, \"KnobMarkInner\": %d, \"KnobMarkOuter\": %d, "
                "\"KnobMarkPixels\": %d, \"KnobMarkColour\": \"%s\", \"KeyFlashMs\": %d,\n",
                KnobNotchDegrees, KnobMarkInner, KnobMarkOuter, KnobMarkPixels,
                CssColour(KnobMarkColour).c_str(), KeyFlashMs);
    std::printf("  \"Events\": {\"EvNone\": %d, \"EvLeftKey\": %d, \"EvRightKey\": %d, "
                "\"EvKnobPress\": %d, \"EvKnobUp\": %d, \"EvKnobDown\": %d},\n",
                EvNone, EvLeftKey, EvRightKey, EvKnobPress, EvKnobUp, EvKnobDown);
    std::printf("  \"FocusKinds\": {\"Other\": %d, \"Face\": %d, \"Button\": %d, \"CheckBox\": %d, "
                "\"ScrollBar\": %d, \"TextBox\": %d},\n",
                int(FocusKind::Other), int(FocusKind::Face), int(FocusKind::Button),
                int(FocusKind::CheckBox), int(FocusKind::ScrollBar), int(FocusKind::TextBox));
    std::printf(
        "  \"KeyActions\": {\"None\": %d, \"Bezel\": %d, \"PowerOn\": %d, \"PowerOff\": %d, "
        "\"Click\": %d, \"ScrollBy\": %d, \"ScrollEnd\": %d},\n",
        KeyAction::None, KeyAction::Bezel, KeyAction::PowerOn, KeyAction::PowerOff,
        KeyAction::Click, KeyAction::ScrollBy, KeyAction::ScrollEnd);
    WriteMenusJson();
    Control order[ControlCount];
    const int tabbed = TabOrder(order);
    std::printf("  \"TabOrder\": [");
    for (int i = 0; i < tabbed; ++i)
        std::printf("%s\"%s\"", i ? ", " : "", LayoutOf(order[i]).Name);
    std::printf("],\n  \"Controls\": [\n");
    for (int i = 0; i < ControlCount; ++i) {
        const ControlLayout& c = WindowLayout[i];
        std::printf("    {\"role\": \"%s\", \"kind\": \"%s\", \"parent\": %s, \"left\": %d, "
                    "\"top\": %d, \"width\": %d, \"height\": %d,\n",
                    c.Name, KindNames[int(c.Kind)],
                    c.Parent == Control::Count
                        ? "null"
                        : ("\"" + std::string(LayoutOf(c.Parent).Name) + "\"").c_str(),
                    c.Left, c.Top, c.Width, c.Height);
        std::printf("     \"caption\": %s, \"accelerator\": %s, \"toolTip\": %s,\n"
                    "     \"accessibleName\": %s,\n",
                    JsonText(PlainCaption(c.Caption)).c_str(),
                    JsonText(Accelerator(c.Caption)).c_str(), JsonText(ToolTipText(c)).c_str(),
                    JsonText(NameOf(c)).c_str());
        std::printf(
            "     \"unit\": %s, \"min\": %d, \"max\": %d, \"initial\": %d, \"latches\": %d, "
            "\"tabIndex\": %d}%s\n",
            JsonText(c.Unit).c_str(), int(c.Minimum), int(c.Maximum), int(c.Initial),
            int(c.Latches), int(c.TabIndex), i + 1 < ControlCount ? "," : "");
    }
    std::printf("  ]\n}\n");
}

} // namespace

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    if (!std::strcmp(what, "html"))
        WriteHtml();
    else if (!std::strcmp(what, "css"))
        WriteCss();
    else if (!std::strcmp(what, "json"))
        WriteJson();
    else {
        std::fprintf(stderr, "usage: kdr7-page-facts html | css | json\n");
        return 2;
    }
    return 0;
}
