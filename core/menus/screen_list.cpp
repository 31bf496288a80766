#include "core/menus/screens.h"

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
