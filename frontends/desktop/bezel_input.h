// The bezel as the window's keyboard, click areas and mouse wheel. Keys go through the shared
// key table (frontends/common/key_table.h) wherever the focus is in the window; the click areas
// over the key caps and the knob show the press while the mouse button is held and latch on
// release; the wheel over the face turns the knob. The window is told what to do through
// BezelInput::Actions.
#pragma once
#include <QObject>
#include <Qt>
#include <functional>

#include "frontends/common/key_table.h"
#include "frontends/desktop/face_control.h"

class QWindow;

// The window's key codes as the shared key table takes them: the key's name, nullptr for a key
// it has no use for. The keypad's "+", "-" and Enter are the same keys as the main keyboard's.
const char* KeyName(int key);
KeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, FocusKind focus);
// Knob turns for a wheel movement of angleDelta eighths of a degree.
int WheelNotches(int angleDelta, int& remainder);

class BezelInput : public QObject {
  public:
    struct Actions {
        std::function<void(InputEvent)> Latch;
        std::function<void()> SwitchOn; // returns when the instrument is switched off again
        std::function<void()> SwitchOff;
    };
    struct Controls {
        QWidget* Window;
        FaceControl* Face;
        QWidget* LeftKeyArea;
        QWidget* RightKeyArea;
        QWidget* KnobArea;
        QWidget* CommsBox;      // typing there keeps "+" and "-"
        QWidget* DisplayPanel;  // the wheel over the display turns the knob too
        QWidget* DisplayHolder; // the display surface's container
        QWindow* DisplaySurface;
    };

    // Watches every event of the application for those of the window's controls.
    BezelInput(const Controls& controls, Actions actions);
    ~BezelInput() override;

    // A bezel event from a key, the wheel or the "+"/"-" buttons: the face shows the press or
    // the knob's turn, then the event is latched.
    void ShowAndLatch(InputEvent event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool HandleKey(QObject* watched, QEvent* event);
    bool HandleClickArea(QObject* watched, QEvent* event);
    bool HandleWheel(QObject* watched, QEvent* event);
    bool IsClickArea(QObject* watched) const;

    Controls Parts;
    Actions Do;
    QObject* PressedArea = nullptr;
    int WheelRemainder = 0;
};
