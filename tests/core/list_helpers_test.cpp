// The setup lists' shared steps, and what a screen shows for an option value it has no text for.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/system/run_loop.h"
#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

// The whole frame one screen draws from the power-on state with one option field set to value and
// the cursor on the given entry.
std::vector<uint8_t> FrameWith(void (*screen)(), uint8_t SettingsRecord::*field, uint8_t value,
                               uint8_t cursor) {
    FreshProgramState();
    Instrument.AirData.AltSensorOk = 1;
    Instrument.Settings.SerialOut = 1; // so that ALTITUDE SETUP lists PROT
    Instrument.Settings.*field = value;
    SetCurrentScreen(screen);
    ResetMenuState(cursor); // the entry must be on the screen
    Instrument.PendingEvent = EvNone;
    ClearFrame();
    screen();
    return std::vector<uint8_t>(Instrument.FrameBuffer,
                                Instrument.FrameBuffer + ScreenWidth * ScreenHeight);
}

// A value past an option's texts looks, on the setup lists and the flight display alike, exactly
// like the value the instrument treats it as: the first option, or ON where any value but 0
// switches the function on.
TEST(OptionTexts, ValuesWithoutATextLookLikeTheValueTheyActAs) {
    using S = SettingsRecord;
    const struct {
        const char* what;
        void (*screen)();
        uint8_t S::*field;
        uint8_t value, looksLike;
        uint8_t cursor = 0;
    } cases[] = {
        {"ALTITUDE UNIT and RESOLUTION", AltSetupScreen, &S::AltitudeUnit, 3, 0},
        {"flight display altitude unit", HomeScreen, &S::AltitudeUnit, 3, 0},
        {"ALT POSITION", AltSetupScreen, &S::AltitudePosition, 3, 0},
        {"ASI POSITION", AsiSetupScreen, &S::AltitudePosition, 3, 0, 11},
        {"flight display positions", HomeScreen, &S::AltitudePosition, 3, 0},
        {"PRESSURE UNIT", AltSetupScreen, &S::PressureUnit, 3, 0},
        {"RESOLUTION", AltSetupScreen, &S::AltitudeResolution, 9, 0},
        {"PROT", AltSetupScreen, &S::SerialProtocol, 6, 0, 6},
        {"SERIAL OUT sends", AltSetupScreen, &S::SerialOut, 3, 1},
        {"VSI DISPLAY", VsiSetupScreen, &S::VsiDisplay, 3, 0},
        {"flight display tape", HomeScreen, &S::VsiDisplay, 3, 0},
        {"VSI UNIT and SCALE", VsiSetupScreen, &S::VsiUnit, 3, 0},
        {"flight display VSI unit", HomeScreen, &S::VsiUnit, 3, 0},
        {"SCALE", VsiSetupScreen, &S::VsiScale, 7, 0},
        {"ASI UNIT", AsiSetupScreen, &S::AsiUnit, 3, 0},
        {"flight display airspeed unit", HomeScreen, &S::AsiUnit, 3, 0},
        {"ASI FILTER", AsiSetupScreen, &S::AsiFilter, 3, 0},
        {"Vs ALARM", AsiSetupScreen, &S::VsAlarm, 3, 0, 8},
        {"Vne ALARM", AsiSetupScreen, &S::VneAlarm, 3, 0, 9},
        {"FLIGHT", TimerSetupScreen, &S::TimerMode, 3, 0},
        {"BACKLIGHT mode", BacklightScreen, &S::BacklightMode, 3, 1},
        {"SECURITY", SecuritySetupScreen, &S::SecurityEnabled, 3, 1},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> expected = FrameWith(c.screen, c.field, c.looksLike, c.cursor);
        const std::vector<uint8_t> drawn = FrameWith(c.screen, c.field, c.value, c.cursor);
        EXPECT_TRUE(drawn == expected) << c.what << " " << int(c.value);
        const uint8_t other = c.looksLike ? 0 : 1;
        EXPECT_FALSE(FrameWith(c.screen, c.field, other, c.cursor) == expected) << c.what;
    }
}

// The knob's two kinds of bounded step, also from values a damaged setting could leave outside
// the interval.
TEST(ListSteps, WrapOrStopAtTheEnds) {
    const struct {
        int32_t value;
        InputEvent event;
        int32_t step, low, high, wraps, stops;
    } cases[] = {
        {300, EvKnobUp, 100, 100, 4000, 400, 400},
        {3900, EvKnobUp, 1000, 100, 4000, 100, 4000},
        {4000, EvKnobUp, 100, 100, 4000, 100, 4000},
        {200, EvKnobDown, 1000, 100, 4000, 4000, 100},
        {100, EvKnobDown, 100, 100, 4000, 4000, 100},
        {5000, EvKnobDown, 100, 100, 4000, 4000, 4900},
        {5000, EvKnobUp, 100, 100, 4000, 100, 4000},
        {20, EvKnobUp, 10, 50, 150, 50, 30},
        {20, EvKnobDown, 10, 50, 150, 150, 50},
        {7, EvKnobPress, 1, 0, 5, 7, 7},
        {7, EvNone, 1, 0, 5, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepWrapping(c.value, c.event, c.step, c.low, c.high), c.wraps) << c.value;
        EXPECT_EQ(StepStopping(c.value, c.event, c.step, c.low, c.high), c.stops) << c.value;
    }
}

} // namespace
