// A serial sentence as the Communications box shows it, and back. A trailing carriage return
// ends the line; other control characters show as their Unicode control pictures (STX as
// U+2402, ETX as U+2403, DEL as U+2421); bytes above 0x7F read as Latin-1. Text is UTF-8.
#pragma once
#include <string>

std::string CommsPictureText(const char* sentence);

// The bytes a shown line stands for: control pictures back to their control characters and
// Latin-1 back to single bytes; other characters (typed by the user) stay UTF-8.
std::string CommsSentBytes(const std::string& shown);
