// Screen names as std::string, so that tests compare them by text.
#pragma once
#include <string>

#include "menus/screens.h"

inline std::string ScreenName(void (*screen)()) {
    return ScreenRoutineName(screen);
}
