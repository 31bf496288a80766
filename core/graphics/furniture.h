// The shared frame of the menu, message and confirmation screens.
#pragma once
#include <cstdint>

#include "core/graphics/framebuffer.h"

typedef uint8_t FooterKind;
constexpr FooterKind FooterExit = 1;
constexpr FooterKind FooterBack = 2;
constexpr FooterKind FooterDone = 3;

void DrawHeader(const char* title1, const char* title2);
// The footer of a menu screen: the rules, the left key's label and the knob symbol.
void DrawFooter(FooterKind kind);
// The footer rules with a label over each soft key and no knob symbol; a null label leaves its
// cell empty.
void DrawSoftKeyFooter(const char* left, const char* right);
void DrawYesNoFooter();
// The three-line yes/no question of the menus: MESSAGE header, question picture, the three
// lines beside it, NO and YES on the keys.
void DrawMenuQuestion(const char* line1, const char* line2, const char* line3);
void DrawKnobIcon();
void DrawMenuScrollBar(uint16_t position, uint16_t count);
void DrawMenuRow(int8_t row, const char* label, const char* value);
void DrawMenuItem(int8_t row, const char* text, ColorIndex colour);
void DrawStepIndicator(uint8_t item);
