/*
 * Builds ScreenList from the KDR7_SCREENS macro, one entry per screen routine in the order the
 * macro lists them, and answers lookups on it: a routine's name, its index as the state stores it,
 * and the length of the list the current screen shows. Every lookup is a linear scan comparing
 * function pointers. A stored index is therefore a routine's position in KDR7_SCREENS, so
 * reordering that macro changes what a stored index means.
 */
#include "core/menus/screens.h"

#include "core/menus/screen_machine.h"

const ScreenListEntry ScreenList[ScreenCount] = {
#define KDR7_SCREEN_ENTRY(name) {name, #name},
    KDR7_SCREENS(KDR7_SCREEN_ENTRY)
#undef KDR7_SCREEN_ENTRY
};

const char* ScreenRoutineName(void (*screen)()) {
    for (const ScreenListEntry& entry : ScreenList)
        if (entry.Screen == screen) return entry.Name;
    return "an unknown screen";
}

uint8_t ScreenIndex(void (*screen)()) {
    for (int index = 0; index < ScreenCount; ++index)
        if (ScreenList[index].Screen == screen) return uint8_t(index);
    return 0;
}

int ListLength(const InstrumentState& state) {
    const uint8_t index = state.CurrentScreen;
    // An out-of-range index reports no list instead of reading past the end of ScreenList.
    if (index >= ScreenCount) return 0;
    const ScreenHandler screen = ScreenList[index].Screen;
    const SettingsRecord& settings = state.Settings;
    if (screen == MainMenuScreen) return 6;
    // With SerialOut on, ALT SETUP shows 8 entries; with it off, 6.
    if (screen == AltSetupScreen) return settings.SerialOut ? 8 : 6;
    if (screen == VsiSetupScreen) return 4;
    if (screen == AsiSetupScreen) return 12;
    // Some lengths depend on a setting, so the same cursor can be valid or not as that setting
    // changes.
    if (screen == TimerSetupScreen) return settings.TimerMode ? 2 : 1;
    if (screen == MiscSetupScreen) return 4;
    if (screen == BacklightScreen) return settings.BacklightMode ? 4 : 1;
    if (screen == SecuritySetupScreen) return settings.SecurityEnabled ? 2 : 1;
    if (screen == MenuCodeScreen || screen == SetupCodeScreen || screen == NewCodeScreen ||
        screen == ConfirmCodeScreen)
        return 4;
    return 0;
}
