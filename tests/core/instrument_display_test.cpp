// What the home screen's pages draw: highlight boxes, the VSI tape, the error box, placements.
#include "drive.h"

#include <set>
#include <string>
#include <utility>

#include "core/graphics/framebuffer.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/run_loop.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Bounds() returns these starting values unchanged for an empty pixel set, so an empty set's box
// is inverted and never equals a box that holds real ink.
struct Box {
    int x0 = 999, y0 = 999, x1 = -1, y1 = -1;
    bool operator==(const Box& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

// Collects every pixel of the given colour inside the inclusive rectangle, read from the frame
// buffer at x + y * ScreenWidth; the defaults cover the whole 160 by 120 screen.
Pixels Ink(ColorIndex colour, int x0 = 0, int y0 = 0, int x1 = 159, int y1 = 119) {
    Pixels p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Instrument.FrameBuffer[x + y * ScreenWidth] == colour) p.insert({x, y});
    return p;
}

// Folds each pixel into the smallest inclusive box around them; for {(3,5),(7,2)} that box is
// (3,2)-(7,5).
Box Bounds(const Pixels& p) {
    Box b;
    for (const auto& [x, y] : p) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
    return b;
}

// A text drawn on its own: its ink and extent, to compare with what a screen drew.
struct Text {
    Pixels ink;
    int startX, endX;
};
// Clears the frame before drawing, so a reference text must be taken before the screen under test
// is drawn, or that screen's frame is lost; TextStartX and TextEndX are the extents DrawText
// leaves behind.
Text Alone(uint16_t x, uint16_t y, const char* text, FontId font, TextAlign align) {
    ClearFrame();
    DrawText(x, y, text, font, align, ClrWhite);
    return {Ink(ClrWhite), Instrument.TextStartX, Instrument.TextEndX};
}

Pixels Within(const Pixels& p, int x0, int y0, int x1, int y1) {
    Pixels inside;
    for (const auto& [x, y] : p)
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1) inside.insert({x, y});
    return inside;
}

// Returns false for an empty set, so a reference text that drew nothing cannot pass just because
// there was nothing to check.
bool AllIn(const Pixels& ink, ColorIndex colour) {
    for (const auto& [x, y] : ink)
        if (Instrument.FrameBuffer[x + y * ScreenWidth] != colour) return false;
    return !ink.empty();
}

// Power-on with the blink in its dark phase and the altitude sensor working; the tests draw the
// home screen themselves, without a frame.
void PowerOn() {
    HeadlessSession s;
    drive::PowerOn(s);
    Instrument.BlinkPhase = 0;
    Instrument.AirData.AltSensorOk = 1;
}

// Clears the frame and any pending event so the home screen draws on a blank frame with no input
// to act on.
void DrawHome() {
    ClearFrame();
    Instrument.PendingEvent = EvNone;
    HomeScreen();
}

// Gives the airspeed digits' row for each placement: AltitudePosition 1 puts them at 51, or 55
// with the tape; any other value puts them at 2, or 16 with the tape.
uint16_t AirspeedRow() {
    if (Instrument.Settings.AltitudePosition == 1)
        return Instrument.Settings.VsiDisplay == 1 ? 55 : 51;
    return Instrument.Settings.VsiDisplay == 1 ? 16 : 2;
}

// Above 220 the box is red and blinks, and it is red even with the Vne alarm off. From 181 to 220
// it is yellow with black digits in both blink phases, and at 180 there is no box. While the
// flight timer runs, speeds below 30 get a blinking red box, but 0 with the timer stopped gets
// none.
TEST(InstrumentDisplay, AirspeedBoxSpansTheNumberInEveryPlacement) {
    const struct {
        uint16_t airspeed;
        uint8_t running, blink, vneAlarm;
        ColorIndex box; // 0: no box
        ColorIndex digits;
    } cases[] = {
        {221, 0, 1, 1, ClrRed, ClrWhite},    {221, 0, 0, 1, 0, ClrWhite},
        {250, 0, 1, 0, ClrRed, ClrWhite}, // highlighted without the alarm
        {220, 0, 1, 1, ClrYellow, ClrBlack}, {181, 0, 0, 1, ClrYellow, ClrBlack},
        {180, 0, 1, 1, 0, ClrWhite},         {0, 1, 1, 1, ClrRed, ClrWhite},
        {29, 1, 1, 1, ClrRed, ClrWhite},     {29, 1, 0, 1, 0, ClrWhite},
        {30, 1, 1, 1, 0, ClrWhite},          {0, 0, 1, 1, 0, ClrWhite},
    };
    // Runs every case in all four combinations of placement and tape.
    for (uint8_t position = 0; position < 2; ++position)
        for (uint8_t tape = 0; tape < 2; ++tape)
            for (const auto& c : cases) {
                PowerOn();
                Instrument.Settings.AltitudePosition = position;
                Instrument.Settings.VsiDisplay = tape;
                Instrument.Settings.VneAlarm = c.vneAlarm;
                Instrument.FlightTimer.Running = c.running;
                Instrument.BlinkPhase = c.blink;
                Instrument.AirData.Airspeed = c.airspeed;
                const uint16_t y = AirspeedRow();
                const std::string text = std::to_string(c.airspeed);
                const Text alone = Alone(120, y, text.c_str(), 24, AlignRight);
                DrawHome();

                const std::string where =
                    "airspeed " + text + " position " + std::to_string(position) + " tape " +
                    std::to_string(tape) + " blink " + std::to_string(c.blink);
                EXPECT_TRUE(AllIn(alone.ink, c.digits)) << where;
                for (ColorIndex colour : {ClrRed, ClrYellow}) {
                    // Searches only right of the tape's scale line (x 28) and above the baro box
                    // (from y 101), so other pieces of the screen cannot add stray red or yellow.
                    const Pixels box = Ink(colour, 30, 0, 159, 100);
                    if (colour != c.box) {
                        EXPECT_TRUE(box.empty()) << where;
                        continue;
                    }
                    // The box runs from one column left of the digits' start to their end column,
                    // and from 5 to 43 rows below the text row. That makes 39 rows, which is the
                    // factor in the area check below.
                    const Box expected{alone.startX - 1, y + 5, alone.endX, y + 43};
                    EXPECT_EQ(Bounds(box), expected) << where;
                    // Solid apart from the digits.
                    EXPECT_EQ(box.size() + alone.ink.size(),
                              size_t(expected.x1 - expected.x0 + 1) * 39)
                        << where;
                }
            }
}

// Each row gives the altitude and unit anchors for one placement; with the tape, both sit
// right-aligned at x 160, and without it the unit is centred at 145.
TEST(InstrumentDisplay, PiecesSitWhereTheirPlacementPutsThem) {
    const struct {
        uint8_t position, tape;
        uint16_t altX, altY;
        TextAlign altAlign;
        uint16_t unitX, unitY;
        TextAlign unitAlign;
    } cases[] = {
        {0, 1, 160, 55, AlignRight, 160, 97, AlignRight},
        {0, 0, 132, 48, AlignRight, 145, 70, AlignCentre},
        {1, 1, 160, 16, AlignRight, 160, 58, AlignRight},
        {1, 0, 132, 5, AlignRight, 145, 27, AlignCentre},
    };
    for (const auto& c : cases) {
        PowerOn();
        Instrument.Settings.AltitudePosition = c.position;
        Instrument.Settings.VsiDisplay = c.tape;
        // Unit setting 1 draws "m" and "km/h"; the grey unit labels are checked separately from
        // the white numbers.
        Instrument.Settings.AltitudeUnit = 1;
        Instrument.Settings.AsiUnit = 1;
        Instrument.AirData.Altitude = 8250;
        Instrument.AirData.Airspeed = 120;
        const Text alt = Alone(c.altX, c.altY, "8250", 24, c.altAlign);
        const Text unit = Alone(c.unitX, c.unitY, "m", 9, c.unitAlign);
        const uint16_t y = AirspeedRow();
        const Text speed = Alone(120, y, "120", 24, AlignRight);
        const Text speedUnit = Alone(160, uint16_t(y + 22), "km/h", 9, AlignRight);
        const Text baro = Alone(70, 102, "1013", 9, AlignCentre);
        const Text baroUnit = Alone(97, 102, "mB", 8, AlignLeft);
        DrawHome();
        const std::string where =
            "position " + std::to_string(c.position) + " tape " + std::to_string(c.tape);
        EXPECT_TRUE(AllIn(alt.ink, ClrWhite)) << where;
        EXPECT_TRUE(AllIn(unit.ink, ClrGrey)) << where;
        EXPECT_TRUE(AllIn(speed.ink, ClrWhite)) << where;
        EXPECT_TRUE(AllIn(speedUnit.ink, ClrGrey)) << where;
        EXPECT_TRUE(AllIn(baro.ink, ClrWhite)) << where;
        EXPECT_TRUE(AllIn(baroUnit.ink, ClrGrey)) << where;
        // The baro box: black inside a grey frame, painted over whatever lay there.
        EXPECT_EQ(Bounds(Ink(ClrGrey, 40, 99, 125, 119)), (Box{45, 101, 120, 119})) << where;
        // The tape's scale line is there only with the tape.
        EXPECT_EQ(Ink(ClrWhite, 28, 0, 28, 119).size(), c.tape ? 120u : 0u) << where;
        // With the tape shown and a vertical speed of 0, the level bar is still green, so green
        // ink is present exactly when the tape is on.
        EXPECT_EQ(Ink(ClrGreen).empty(), c.tape == 0) << where;
    }
}

// Pressure unit 0 shows whole millibars padded to four characters, with 999999 shown as " 999".
// Unit 1 shows inches with two decimals, 29.92 for 1013250 and 29.93 for 1013588, and moves the
// unit label from x 97 to 100.
TEST(InstrumentDisplay, BaroAndVerticalSpeedReadoutsUseTheirFormats) {
    const struct {
        uint8_t pressureUnit;
        uint32_t baro;
        const char *text, *unit;
        uint16_t unitX;
    } baros[] = {
        {0, 1013250, "1013", "mB", 97},   {0, 999999, " 999", "mB", 97},
        {1, 1013250, "29.92", "IN", 100}, {1, 1013588, "29.93", "IN", 100},
        {1, 1080174, "31.90", "IN", 100}, {1, 940580, "27.78", "IN", 100},
    };
    for (const auto& c : baros) {
        PowerOn();
        Instrument.Settings.PressureUnit = c.pressureUnit;
        Instrument.Settings.BaroSetting = c.baro;
        const Text text = Alone(70, 102, c.text, 9, AlignCentre);
        const Text unit = Alone(c.unitX, 102, c.unit, 8, AlignLeft);
        DrawHome();
        // Inside the baro frame the white pixels must equal the reference text exactly, so no
        // other white may appear there.
        EXPECT_EQ(Ink(ClrWhite, 46, 102, 119, 118), text.ink) << c.text;
        EXPECT_TRUE(AllIn(unit.ink, ClrGrey)) << c.text;
    }

    // In fpm the reading is a signed number right-aligned in five characters in font 12; the m/s
    // reading uses font 9 and a label drawn two rows higher.
    const struct {
        uint8_t vsiUnit;
        int16_t vs;
        const char* text;
        FontId font;
    } readouts[] = {
        {0, 0, "   +0", 12},
        {0, 700, " +700", 12},
        {0, -1500, "-1500", 12},
        {1, 700, " +0.0", 9}, // the m/s reading has no source
    };
    for (const auto& c : readouts) {
        PowerOn();
        Instrument.Settings.VsiUnit = c.vsiUnit;
        Instrument.Settings.AltitudePosition = 1; // keeps the airspeed clear of the readout
        Instrument.AirData.VerticalSpeed = c.vs;
        const Text text = Alone(100, 0, c.text, c.font, AlignRight);
        const Text unit =
            c.vsiUnit ? Alone(102, 2, "m/s", 8, AlignLeft) : Alone(102, 4, "fpm", 8, AlignLeft);
        DrawHome();
        // Compares only the strip left of the unit label, so the label's own pixels do not count
        // there.
        EXPECT_EQ(Ink(ClrWhite, 30, 0, 101, 15), Within(text.ink, 30, 0, 101, 15)) << c.text;
        EXPECT_TRUE(AllIn(text.ink, ClrWhite)) << c.text;
        EXPECT_TRUE(AllIn(unit.ink, ClrGrey)) << c.text;
    }
}

// The expected apex is 56 - n for climbs and 64 + n for descents. Here n = |vs| * 59 / d,
// truncated and capped at 55, with d being 1000, 2000 and 4000 for scales 0 to 2. For example, 500
// at scale 0 gives n = 29 and apex 27, and -6000 gives the cap, apex 119. Speeds with n = 0, such
// as 16 and -16, give the level bar.
TEST(InstrumentDisplay, VsiBarGrowsChevronsToTheirApex) {
    const struct {
        int16_t vs;
        uint8_t scale;
        int apexY; // -1: the level bar
    } cases[] = {
        {0, 0, -1},     {1, 0, -1},      {-16, 0, -1},           {17, 0, 55}, // 17 * 59 / 1000 = 1
        {500, 0, 27},   {1000, 0, 1},    {6000, 2, 1},           {-300, 1, 72}, // n = 8
        {-17, 0, 65},   {-6000, 0, 119}, {2000, 7, 0 + 56 - 55}, // unknown scale: 2000
        {-1000, 2, 78},                                          // n = 14
    };
    for (const auto& c : cases) {
        PowerOn();
        Instrument.Settings.VsiScale = c.scale;
        Instrument.AirData.VerticalSpeed = c.vs;
        DrawHome();
        const Pixels green = Ink(ClrGreen);
        const Box b = Bounds(green);
        const std::string where =
            "vs " + std::to_string(c.vs) + " scale " + std::to_string(c.scale);
        // Every bar, level or chevron, spans columns 0 to 20.
        EXPECT_EQ(b.x0, 0) << where;
        EXPECT_EQ(b.x1, 20) << where;
        if (c.apexY < 0) {
            // The level bar fills two rows, 60 and 61, over 21 columns, which is the 42 pixels.
            EXPECT_EQ(b, (Box{0, 60, 20, 61})) << where;
            EXPECT_EQ(green.size(), 42u) << where;
        } else if (c.vs > 0) {
            EXPECT_EQ(b.y1, 60) << where;
            // The apex column may be under the grey scale label near the top.
            const Pixels apex = Ink(ClrGreen, 10, 0, 10, 119);
            // The apex is checked on column 10; the pixel just above it must be clear, so the
            // chevrons stop exactly at the apex.
            EXPECT_TRUE(apex.count({10, c.apexY}) || c.apexY < 10) << where;
            EXPECT_EQ(apex.count({10, c.apexY - 1}), 0u) << where;
            EXPECT_EQ(b.y0, c.apexY) << where;
        } else {
            EXPECT_EQ(b.y0, 60) << where;
            EXPECT_EQ(b.y1, c.apexY) << where;
            // A descending bar starts at row 60 and its apex pixel on column 10 is green.
            EXPECT_EQ(Instrument.FrameBuffer[10 + c.apexY * ScreenWidth], ClrGreen) << where;
        }
    }
}

// Unit 0 labels the scales +1, +2 and +4, and unit 1 labels them +5, +10 and +20. An unknown scale
// value such as 9 is labelled like scale 0.
TEST(InstrumentDisplay, VsiScaleLabelsFollowUnitAndScale) {
    const struct {
        uint8_t unit, scale;
        const char *top, *bottom;
    } cases[] = {
        {0, 0, "+1", "-1"}, {0, 1, "+2", "-2"},   {0, 2, "+4", "-4"},   {0, 9, "+1", "-1"},
        {1, 0, "+5", "-5"}, {1, 1, "+10", "-10"}, {1, 2, "+20", "-20"},
    };
    for (const auto& c : cases) {
        PowerOn();
        Instrument.Settings.VsiUnit = c.unit;
        Instrument.Settings.VsiScale = c.scale;
        Instrument.AirData.VerticalSpeed = 0; // keeps the bar away from the labels
        const Text top = Alone(12, 0, c.top, 8, AlignCentre);
        const Text bottom = Alone(12, 107, c.bottom, 8, AlignCentre);
        DrawHome();
        // Inside each label area the grey ink must be exactly the reference label.
        EXPECT_EQ(Ink(ClrGrey, 0, 0, 27, 14), Within(top.ink, 0, 0, 27, 14)) << c.top;
        EXPECT_EQ(Ink(ClrGrey, 0, 100, 27, 119), Within(bottom.ink, 0, 100, 27, 119)) << c.bottom;
    }
}

// Only page 0 gets the red error box, with a one-pixel white frame whose bounds reach the edges of
// the searched rectangle; pages 1 and 2 show no red at all.
TEST(InstrumentDisplay, SensorErrorCoversOnlyTheFlightDisplay) {
    for (uint8_t page = 0; page < 3; ++page) {
        PowerOn();
        Instrument.AirData.AltSensorOk = 0;
        Instrument.HomePage = page;
        DrawHome();
        const Pixels red = Ink(ClrRed);
        if (page == 0) {
            EXPECT_EQ(Bounds(red), (Box{17, 18, 144, 87}));
            EXPECT_EQ(Bounds(Ink(ClrWhite, 16, 17, 145, 88)), (Box{16, 17, 145, 88}));
            // Taking the reference word cleared the frame, so the home screen is drawn again
            // before it is checked.
            const Text word = Alone(80, 42, "SENSOR", 12, AlignCentre);
            DrawHome();
            EXPECT_TRUE(AllIn(word.ink, ClrWhite));
        } else {
            EXPECT_TRUE(red.empty()) << "page " << int(page);
        }
    }
}

// The colon is hidden only when the timer runs and the blink phase is 1; stopped, it stays on in
// both phases.
TEST(InstrumentDisplay, TimersColonBlinksOnlyWhileRunning) {
    const struct {
        uint8_t running, blink;
        bool colon;
    } cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {1, 1, false}};
    for (const auto& c : cases) {
        PowerOn();
        Instrument.HomePage = 1;
        // Per the field order the timer tests use, this is running, second field 0, seconds 0,
        // minutes 7 and hours 3, shown as "3" and "07".
        Instrument.FlightTimer = {c.running, 0, 0, 7, 3};
        Instrument.BlinkPhase = c.blink;
        const Text colon = Alone(95, 40, ":", 9, AlignLeft);
        const Text hours = Alone(85, 40, "3", 9, AlignLeft);
        const Text minutes = Alone(102, 40, "07", 9, AlignLeft);
        const Text title = Alone(80, 5, "TIMERS", 9, AlignCentre);
        DrawHome();
        EXPECT_TRUE(AllIn(hours.ink, ClrWhite));
        EXPECT_TRUE(AllIn(minutes.ink, ClrWhite));
        EXPECT_TRUE(AllIn(title.ink, ClrWhite));
        EXPECT_EQ(AllIn(colon.ink, ClrWhite), c.colon)
            << "running " << int(c.running) << " blink " << int(c.blink);
        // The title's divider fills row 25 across all 160 columns.
        EXPECT_EQ(Ink(ClrWhite, 0, 25, 159, 25).size(), 160u);
    }
}

// Unlike the live airspeed, the stored maximum turns red at 220 itself. It is yellow with black
// digits from 180 to 219, and both blink phases must draw the same.
TEST(InstrumentDisplay, MaxValuesBoxesIncludeTheLimitsAndNeverBlink) {
    const struct {
        uint16_t max;
        ColorIndex box, digits;
    } cases[] = {
        {221, ClrRed, ClrWhite},    {220, ClrRed, ClrWhite}, {219, ClrYellow, ClrBlack},
        {180, ClrYellow, ClrBlack}, {179, 0, ClrWhite},      {0, 0, ClrWhite},
    };
    for (const auto& c : cases)
        for (uint8_t blink = 0; blink < 2; ++blink) {
            PowerOn();
            Instrument.HomePage = 2;
            Instrument.BlinkPhase = blink;
            // Unit 2 draws "kts".
            Instrument.Settings.AsiUnit = 2;
            Instrument.MaxAirspeed = c.max;
            const std::string text = std::to_string(c.max);
            const Text alone = Alone(80, 50, text.c_str(), 16, AlignCentre);
            const Text unit = Alone(158, 58, "kts", 9, AlignRight);
            const Text reset = Alone(26, 104, "RESET", 8, AlignCentre);
            DrawHome();
            EXPECT_TRUE(AllIn(alone.ink, c.digits)) << text;
            EXPECT_TRUE(AllIn(unit.ink, ClrGrey));
            EXPECT_TRUE(AllIn(reset.ink, ClrWhite));
            for (ColorIndex colour : {ClrRed, ClrYellow}) {
                const Pixels box = Ink(colour);
                if (colour == c.box)
                    EXPECT_EQ(Bounds(box), (Box{alone.startX - 1, 51, alone.endX - 1, 80})) << text;
                else
                    EXPECT_TRUE(box.empty()) << text;
            }
            // The soft-key strip without the knob symbol.
            EXPECT_EQ(Ink(ClrWhite, 0, 102, 159, 102).size(), 160u);
            // The two divider columns at x 53 and 106 run the 17 rows from 103 to 119, and the
            // area right of the second divider stays empty.
            EXPECT_EQ(Ink(ClrWhite, 53, 103, 53, 119).size(), 17u);
            EXPECT_EQ(Ink(ClrWhite, 106, 103, 106, 119).size(), 17u);
            EXPECT_TRUE(Ink(ClrWhite, 107, 103, 159, 119).empty());
        }
}

// A stopped timer asks START and a running one asks STOP; the verb region must hold exactly the
// reference word.
TEST(InstrumentDisplay, ConfirmationAsksToStartOrToStop) {
    for (uint8_t running = 0; running < 2; ++running) {
        PowerOn();
        Instrument.FlightTimer.Running = running;
        const Text verb = Alone(110, 43, running ? "STOP" : "START", 10, AlignCentre);
        const Text flight = Alone(110, 63, "FLIGHT?", 10, AlignCentre);
        ClearFrame();
        FlightConfirmScreen();
        EXPECT_EQ(Ink(ClrWhite, 60, 40, 159, 60), verb.ink);
        EXPECT_TRUE(AllIn(flight.ink, ClrWhite));
    }
}

} // namespace
