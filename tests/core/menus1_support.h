// Kept for the golden tests that still include it by this name.
#pragma once
#include "drive.h"

namespace menus1 {
using namespace drive;
}
