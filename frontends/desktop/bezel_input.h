// The window's key codes and wheel as the shared key table takes them (see
// frontends/common/key_table.h); the window carries out the result.
#pragma once
#include <Qt>

#include "frontends/common/key_table.h"

// The key's name as the shared table knows it; nullptr for a key it has no use for. The keypad's
// "+", "-" and Enter are the same keys as the main keyboard's.
const char* KeyName(int key);

KeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, FocusKind focus);

// Knob turns for a wheel movement of angleDelta eighths of a degree.
int WheelNotches(int angleDelta, int& remainder);
