// Every screen of the instrument, and the state that belongs to particular screens.
#pragma once
#include <cstdint>

#include "core/base/state.h"

// Every screen routine, once. Adding a screen is one line here: its declaration, its name for
// messages, and the benchmarks' and random walk's lists all come from this list.
#define KDR7_SCREENS(X)                                                                            \
    X(HomeScreen)                                                                                  \
    X(FlightConfirmScreen)                                                                         \
    X(MainMenuScreen)                                                                              \
    X(AltSetupScreen)                                                                              \
    X(EncoderWarningScreen)                                                                        \
    X(TestAltitudeScreen)                                                                          \
    X(VsiSetupScreen)                                                                              \
    X(AsiSetupScreen)                                                                              \
    X(ZeroAsiScreen)                                                                               \
    X(TimerSetupScreen)                                                                            \
    X(MiscSetupScreen)                                                                             \
    X(BacklightScreen)                                                                             \
    X(InfoScreen)                                                                                  \
    X(DefaultSettingsScreen)                                                                       \
    X(AdcValuesScreen)                                                                             \
    X(DoneScreen)                                                                                  \
    X(MenuCodeScreen)                                                                              \
    X(SecuritySetupScreen)                                                                         \
    X(SetupCodeScreen)                                                                             \
    X(NewCodeScreen)                                                                               \
    X(ConfirmCodeScreen)                                                                           \
    X(CodeResultScreen)

#define KDR7_DECLARE_SCREEN(name) void name();
KDR7_SCREENS(KDR7_DECLARE_SCREEN)
#undef KDR7_DECLARE_SCREEN

struct ScreenListEntry {
    void (*Screen)();
    const char* Name; // as written in the code: "HomeScreen"
};
constexpr int ScreenCount = 0
#define KDR7_COUNT_SCREEN(name) +1
    KDR7_SCREENS(KDR7_COUNT_SCREEN)
#undef KDR7_COUNT_SCREEN
    ;
extern const ScreenListEntry ScreenList[ScreenCount];

// A screen routine's place in ScreenList (as the state stores it); 0, HomeScreen, for a routine
// not in the list.
uint8_t ScreenIndex(void (*screen)());

// The entries of the list the state's current screen shows (on the code screens the four
// digits), 0 on a screen without one. The cursor stays below it.
int ListLength(const InstrumentState& state);

// The name of a screen routine, or "an unknown screen".
const char* ScreenRoutineName(void (*screen)());

// DONE, then back to the screen back on its entry row.
void ShowDone(void (*back)(), uint8_t row);

// The row editor of ASI SETUP, run for each entry while the list is drawn.
void AsiEditRow(uint8_t id, uint8_t entry);

// The encoder test's altitudes, in the order the knob steps through them.
extern const int32_t TestAltitudeSequence[10];
