// Recording and replaying the window's inputs: the same script run through the headless driver
// in this process, and what both show.
#pragma once
#include <QImage>
#include <QRect>
#include <QStringList>
#include <string>
#include <vector>

// What the instrument shows: the display's palette indices, the screen routine, the lamp.
struct Shown {
    std::vector<uint8_t> Pixels;
    std::string Screen;
    uint32_t Lamp = 0;
};
Shown ShownNow(uint32_t lamp);

// Runs the script with the driver from program start; stops after `frames` frames when that is
// not negative. Fills what the driver shows and its Communications lines as the window shows
// them. False with the driver's message on a wrong line.
bool ReplayHeadless(const std::string& path, long frames, Shown& shown, QStringList& comms,
                    std::string& error);
