// Driving the simulator's window from a test: open it, run the instrument frame by frame,
// catch its message boxes, look at the screen.
#pragma once
#include <QImage>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "tests/gui/window_probe.h"

// A new window, shown and exposed, with the instrument as a freshly started program has it and
// the sensor inputs at zero.
std::unique_ptr<WindowProbe> OpenWindow();

// Clicks "On". From then on step() runs in every frame's message processing, with the number
// of frames presented since "On"; when it returns false, "Off" is clicked. Returns when the
// run loop has ended (also if the window was closed or "Off" came another way).
void RunInstrument(WindowProbe& window, const std::function<bool(uint64_t frame)>& step);

// With the instrument off: a latched bezel event forgotten, as the next power-on forgets it.
void ForgetBezelEvent();

// Bezel inputs for the running instrument, one latched per frame as a user's clicks would be:
// Step() in every frame latches the next once none is pending, and says whether all of them
// have been taken.
struct BezelInputs {
    std::vector<InputEvent> Events;
    size_t Next = 0;
    bool Step();
};

// From the flight display through the menus and back: SERIAL OUT on, sending sentences in the
// given format (0 GARMIN AT, 1 MAGELLAN, 2 NORTHSTAR, 3 TRIMBLE, 4 ZVK, 5 MICROAIR), and off
// again.
BezelInputs SerialOutOn(int format);
BezelInputs SerialOutOff();

// A key pressed and released where the keyboard focus is, as a user's key goes.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The whole X screen as it is now, in device pixels.
QImage GrabScreen();

// The display panel on the screen, in device pixels.
QRect PanelOnScreen(const WindowProbe& window);

// The display panel as the screen shows it now, in device pixels, its devicePixelRatio() the
// panel's: what EXPECT_PANEL_EQ compares.
QImage GrabPanel(const WindowProbe& window);

// Whether every pixel of the picture is black.
bool AllBlack(const QImage& image);

// Closes every message box that appears with its OK button, remembering its text.
class MessageBoxCatcher : public QObject {
  public:
    MessageBoxCatcher();
    QStringList Texts;
    QList<int> ButtonCounts;
    QList<int> FontPixelSizes;

  private:
    void Poll();
    QTimer Timer;
};
